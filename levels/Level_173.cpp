// Level 173: defuse the bomb. The red and the green button must be held together (two fingers,
// or A and B on a keyboard); lifting one while the other is not held sets it off.
#include "core/BaseLevel.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/ui/Image.h"
#include "levels/kit/DelayedReset.h"
#include "levels/kit/Hold.h"

class Level_173 : public BaseLevel {
  QV_COMPONENT(Level_173)
 public:
  bool _hold1 = false, _hold2 = false;
  int countClick = 0;
  bool isEnd = false;
  eng::Ref<eng::Image> imgBoom, imgRed, imgGreen;
  std::string spBoom, spRed, spGreen;

  static constexpr int kRed = 1, kGreen = 2;
  static constexpr float kRightDelay = 1;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgBoom, imgRed, imgGreen, spBoom, spRed, spGreen);
    f.Method<int>("OnPointDown", [this](int i) { OnPointDown(i); });
    f.Method<int>("OnPointUp", [this](int i) { OnPointUp(i); });
  }

  void OnPointDown(int index) {
    holds_.Down(index);
    Mirror();
  }

  void OnPointUp(int index) {
    const bool wasHeld = holds_.held(index);
    const auto verdict = holds_.Up(index);
    if (verdict == levelkit::HoldAll::Verdict::Right) {
      isEnd = true;
      SetSprites();
      eng::Timer::Once(gameObject(), kRightDelay, [this] { RightAnswer(); });
    } else if (verdict == levelkit::HoldAll::Verdict::Wrong) {
      WrongAnswer();
    }
    Mirror();
    if (!isEnd && wasHeld) {
      SetSprites();
      if (imgBoom) imgBoom->SetSprite(spBoom);
    }
  }

  void WrongAnswer() override {
    BaseLevel::WrongAnswer();
    reset_.After(this, levelkit::kResetDelay);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    holds_.Reset();
    Mirror();
  }

  // A and B stand in for the two fingers on a keyboard.
  void Update() override {
    auto& in = world().Get<eng::Input>();
    if (in.GetKeyDown("A")) OnPointDown(kRed);
    if (in.GetKeyDown("B")) OnPointDown(kGreen);
    if (in.GetKeyUp("A")) OnPointUp(kRed);
    if (in.GetKeyUp("B")) OnPointUp(kGreen);
  }

 private:
  void Mirror() {
    _hold1 = holds_.held(kRed);
    _hold2 = holds_.held(kGreen);
    countClick = holds_.count();
    isEnd = isEnd || holds_.ended();
  }
  void SetSprites() {
    if (imgRed) imgRed->SetSprite(spRed);
    if (imgGreen) imgGreen->SetSprite(spGreen);
  }

  levelkit::HoldAll holds_{2};
  levelkit::DelayedReset reset_;
};
QV_REGISTER_COMPONENT(Level_173);
