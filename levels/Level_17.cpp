// Level 17: put five things into the box. Each thing dropped inside the box's zone is packed
// (hidden) and the box bumps; the fifth one answers.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/LevelKit.h"
#include "levels/kit/CurveField.h"
#include "levels/kit/DropZone.h"

class Level_17 : public BaseLevel {
  QV_COMPONENT(Level_17)
 public:
  eng::Ref<eng::GameObject> theBox;
  std::vector<levelkit::CurveKey> curve;  // the bump: rises to 1.3 and falls back
  int countItems = 0;
  eng::Ref<eng::GameObject> currentTransform;
  float maxX = 0, minX = 0, maxY = 0, minY = 0;

  static constexpr int kItemsNeeded = 5;
  static constexpr float kBumpScale = 1.3f;
  static constexpr float kBumpSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theBox", theBox);
    f.Records("curve", curve);
    f.Method<eng::GameObject*>("BeginDrag", [this](eng::GameObject* t) { BeginDrag(t); });
    f.Method<eng::GameObject*>("EndDrag", [this](eng::GameObject* t) { EndDrag(t); });
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void BeginDrag(eng::GameObject* tran) { currentTransform.Reset(tran); }

  void EndDrag(eng::GameObject* tran) {
    if (!tran || !tran->activeSelf() || !zone_.Holds(tran)) return;
    ++countItems;
    tran->SetActive(false);
    if (theBox) {
      eng::GameObject* box = theBox.get();
      // A bump starts from rest, so quick drops cannot leave the box bigger each time.
      eng::Tweens::KillTweensOf(box);
      box->transform().SetLocalScale(1.0f);
      eng::Tweens::Scale(box, kBumpScale, kBumpSeconds)
          .SetEase(levelkit::ToCurve(curve, "Level_17.curve"));
    }
    CheckAnswer();
  }

  void CheckAnswer() {
    if (solved_ || countItems < kItemsNeeded) return;
    solved_ = true;
    RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    countItems = 0;
    zone_ = levelkit::DropZone::Of(theBox.get());
    minX = zone_.minX;
    maxX = zone_.maxX;
    minY = zone_.minY;
    maxY = zone_.maxY;
  }

 private:
  levelkit::DropZone zone_;
  bool solved_ = false;
};
QV_REGISTER_COMPONENT(Level_17);
