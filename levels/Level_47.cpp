// Level 47: green three times, then yellow five times. On one of the yellow taps a fake green
// button covers the yellow one for 3 s: tapping it is wrong, so the player has to wait it out.
// Any wrong move starts the count again from nothing.
#include <string>

#include "core/BaseLevel.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"

// Counts the taps on two buttons and checks their order at each tap. The third green tap opens the
// way for yellow; the yellow handler then counts to five and brings up the cover once, at a tap
// drawn at random. Each mistake, a tap on the cover included, goes through WrongAnswer, which
// clears both counts, hides the cover and draws a new tap for it.
class Level_47 : public BaseLevel {
  QV_COMPONENT(Level_47)
 public:
  eng::Ref<eng::Button> theYellow, theGreen, theYellow_GreenFake;
  eng::Ref<eng::Text> theTextYellow, theTextGreen;
  int countCLick_Yellow = 0, countCLick_Green = 0;
  int countCLick_Yellow_Fake = 2;
  bool isCanClick = true, isEnd = false;

  static constexpr int kGreens = 3, kYellows = 5;
  static constexpr float kFakeSeconds = 3;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("theYellow", theYellow);
    f.Field("theGreen", theGreen);
    f.Field("theYellow_GreenFake", theYellow_GreenFake);
    f.Field("theTextYellow", theTextYellow);
    f.Field("theTextGreen", theTextGreen);
  }

  void WrongAnswer() override {
    countCLick_Yellow = countCLick_Green = 0;
    isCanClick = false;
    ShowCounts();
    // Drops the pending hide, so that a timer from this attempt can't fire during the next one.
    fakeTimer_.Dispose();
    ShowFake(false);
    DrawFake();
    BaseLevel::WrongAnswer();
  }

  void RightAnswer() override {
    isEnd = true;
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    isCanClick = true;
    DrawFake();
    ShowCounts();
    ShowFake(false);
    levelkit::OnClick(theGreen.get(), [this] { OnGreen(); });
    levelkit::OnClick(theYellow.get(), [this] { OnYellow(); });
    levelkit::OnClick(theYellow_GreenFake.get(), [this] { WrongAnswer(); });
  }

 private:
  void OnGreen() {
    if (isEnd) return;
    ++countCLick_Green;
    ShowCounts();
    // The green count is cleared only by a wrong move, so a fourth green is wrong even after
    // yellow taps have begun.
    if (countCLick_Green == kGreens)
      isCanClick = true;
    else if (countCLick_Green > kGreens)
      WrongAnswer();
  }
  void OnYellow() {
    if (isEnd) return;
    ++countCLick_Yellow;
    ShowCounts();
    if (countCLick_Green < kGreens || !isCanClick) {
      WrongAnswer();
      return;
    }
    // With 3 drawn, the third yellow tap brings up the cover, and taps four and five finish the
    // level once it is gone.
    if (countCLick_Yellow == countCLick_Yellow_Fake) {
      ShowFake(true);
      fakeTimer_ = eng::Timer::Once(gameObject(), kFakeSeconds, [this] { ShowFake(false); });
    } else if (countCLick_Yellow == kYellows) {
      RightAnswer();
    }
  }
  void ShowCounts() {
    auto show = [](eng::Text* t, int n) {
      if (t) t->SetText(n == 0 ? "" : "x" + std::to_string(n));
    };
    show(theTextYellow.get(), countCLick_Yellow);
    show(theTextGreen.get(), countCLick_Green);
  }
  void ShowFake(bool on) {
    if (theYellow_GreenFake) theYellow_GreenFake->gameObject()->SetActive(on);
  }
  // The draw stays below kYellows, so the winning fifth tap never meets the fake branch, which is
  // tested first.
  void DrawFake() { countCLick_Yellow_Fake = eng::Random::Range(2, 5); }  // 2, 3 or 4

  eng::Subscription fakeTimer_;
};
QV_REGISTER_COMPONENT(Level_47);
