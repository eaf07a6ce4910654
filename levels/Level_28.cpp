// Level 28: how many apples are on the tree? Three of them are off the screen until the tree is
// zoomed out, and 7 counts only once it has been.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/NumberPicker.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/ZoomObject.h"

class Level_28 : public BaseLevel {
  QV_COMPONENT(Level_28)
 public:
  eng::Ref<eng::Button> btOK, btNext, btPre;
  eng::Ref<eng::Text> txtNumber;
  int answer = 0;
  int resultAnswer = 7;
  eng::Ref<eng::GameObject> treeScale;
  float minScaleTree = 0.8f;
  bool isCanRight = false;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("btOK", btOK);
    f.Field("btNext", btNext);
    f.Field("btPre", btPre);
    f.Field("txtNumber", txtNumber);
    f.Field("treeScale", treeScale);
    f.Field("minScaleTree", minScaleTree);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    isCanRight = false;
    picker_.Attach(txtNumber.get());
    picker_.BindButtons(btNext.get(), btPre.get());
    levelkit::OnClick(btOK.get(), [this] { OnClickOK(); });
    // The player may zoom on after this: the tree keeps its zoom.
    if (treeScale)
      levelkit::WaitForZoom(
          gameObject(), treeScale->GetComponent<ZoomObject>(), levelkit::ZoomGoal::AtMost,
          minScaleTree, [this] { isCanRight = true; }, /*stopZoom=*/false);
  }

 private:
  void OnClickOK() {
    if (solved_) return;
    answer = picker_.value();
    if (answer == resultAnswer && isCanRight) {
      solved_ = true;
      RightAnswer();
    } else {
      WrongAnswer();
    }
  }

  levelkit::NumberPicker picker_;
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_28);
