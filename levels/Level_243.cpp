// Level 243: the flower is thirsty. The sun only dries it; tapping the bucket tips it over the
// flower.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/DelayedReset.h"

class Level_243 : public BaseLevel {
  QV_COMPONENT(Level_243)
 public:
  eng::Ref<eng::GameObject> tfDone;  // the bucket
  eng::Ref<eng::GameObject> water;   // what pours out
  static constexpr float kTipSeconds = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, tfDone, water);
    f.Method("OnClickDone", [this] { OnClickDone(); });
  }

  void OnClickDone() {
    if (tipping_ || !tfDone) return;
    tipping_ = true;
    eng::Tweens::Rotate(tfDone.get(), -90, kTipSeconds).OnComplete([this] {
      if (water) water->SetActive(true);
      RightAnswer();
    });
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    reset_.After(this, levelkit::kResetDelay);
  }

 private:
  bool tipping_ = false;
  levelkit::DelayedReset reset_;
};
QV_REGISTER_COMPONENT(Level_243);
