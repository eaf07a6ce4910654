// Level 186: score past the keeper. He dives to every side shot, unless a finger (or the A key)
// holds him down; a shot at the middle always lands in his arms.
#include "core/BaseLevel.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/kit/DelayedReset.h"

class Level_186 : public BaseLevel {
  QV_COMPONENT(Level_186)
 public:
  eng::Ref<eng::Image> imgLeft, imgRight, imgCenter;  // the keeper's poses
  eng::Ref<eng::GameObject> toPosLeft, toPosRight, toPosCenter, tfBall;
  bool isDone = false;         // the keeper is held
  bool isEnd = false;          // the ball is on its way
  bool isHoleDenfend = false;  // he was held when the ball was shot

  static constexpr float kShotSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgLeft, imgRight, imgCenter, toPosLeft, toPosRight, toPosCenter, tfBall);
    f.Method("OnPointDown", [this] { isDone = true; });
    f.Method("OnPointUp", [this] { isDone = false; });
    f.Method<int>("OnclickShoot", [this](int i) { OnclickShoot(i); });
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    reset_.After(this, levelkit::kResetDelay);
  }

 protected:
  void Update() override {
    const eng::Input& in = eng::Input::current();
    if (in.GetKeyDown("A")) isDone = true;
    if (in.GetKeyUp("A")) isDone = false;
  }

 private:
  void OnclickShoot(int index) {
    if (isEnd || !tfBall) return;
    isEnd = true;
    if (index == 1) {
      Shoot(toPosCenter.get(), [this] { WrongAnswer(); });
      return;
    }
    const bool left = index == 0;
    isHoleDenfend = isDone;
    if (!isHoleDenfend) {
      if (imgCenter) imgCenter->color = eng::Color{1, 1, 1, 0};
      if (eng::Image* dive = left ? imgLeft.get() : imgRight.get())
        dive->color = eng::Color{1, 1, 1, 1};
    }
    Shoot(left ? toPosLeft.get() : toPosRight.get(),
          [this] { isHoleDenfend ? RightAnswer() : WrongAnswer(); });
  }

  void Shoot(eng::GameObject* to, std::function<void()> then) {
    if (!to) return;
    eng::Tweens::Move(tfBall.get(), to->transform().position(), kShotSeconds)
        .OnComplete(std::move(then));
  }

  levelkit::DelayedReset reset_;
};
QV_REGISTER_COMPONENT(Level_186);
