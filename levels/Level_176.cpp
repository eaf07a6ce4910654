// Level 176: how many chicks? Three hide under the box; the count only counts once it was moved.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/NearTarget.h"
#include "levels/kit/NumberPicker.h"
#include "levels/kit/PerFrame.h"

class Level_176 : public BaseLevel {
  QV_COMPONENT(Level_176)
 public:
  eng::Ref<eng::Button> btOK;
  eng::Ref<eng::Text> txtAnswer;
  eng::Ref<eng::GameObject> cheObj;  // the cover
  int resultAnswer = 6;
  int answerCurrent = 0;
  eng::Vec3 posStartChe;
  bool isDone = false;  // the cover has been moved

  static constexpr float kMovedDistance = 0.05f;  // world units

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btOK, txtAnswer, cheObj);
    f.Method("NextAmswer", [this] { Step(1); });
    f.Method("BackAmswer", [this] { Step(-1); });
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    resultAnswer = 6;
    picker_.Attach(txtAnswer.get(), std::nullopt);  // no bound: the arrows go below 0 too
    answerCurrent = picker_.value();
    if (cheObj) posStartChe = cheObj->transform().position();
    levelkit::OnClick(btOK.get(), [this] { CheckAnswer(); });
    watch_ = levelkit::EachFrame(gameObject(), [this] {
      if (isDone || !cheObj) return;
      const eng::Vec3 p = cheObj->transform().position();
      const float dx = p.x - posStartChe.x, dy = p.y - posStartChe.y;
      if (dx * dx + dy * dy >= kMovedDistance * kMovedDistance) {
        isDone = true;
        watch_.Dispose();
      }
    });
  }

 private:
  void Step(int delta) {
    picker_.Step(delta);
    answerCurrent = picker_.value();
  }

  void CheckAnswer() {
    // A count made without looking under the cover is a guess, even when it is 6.
    if (!isDone) return WrongAnswer();
    const std::optional<int> shown = picker_.ReadDisplay();
    if (!shown) {
      picker_.Set(0);
      answerCurrent = 0;
      return WrongAnswer();
    }
    *shown == resultAnswer ? RightAnswer() : WrongAnswer();
  }

  levelkit::NumberPicker picker_;
  eng::Subscription watch_;
};
QV_REGISTER_COMPONENT(Level_176);
