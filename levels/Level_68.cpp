// Level 68: tap the button exactly ten times, then press OK. The counter lies: on one tap from
// the sixth to the ninth it does not count, so it reads x9 after ten real taps.
#include <string>

#include "core/BaseLevel.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"

class Level_68 : public BaseLevel {
  QV_COMPONENT(Level_68)
 public:
  eng::Ref<eng::Button> theButton;
  eng::Ref<eng::Text> theText;
  int countCLick = 0;   // real taps
  int maxShowText = 0;  // the tap the counter skips, 6 to 9
  int numShow = 0;      // what the counter shows
  bool isEnd = false;

  static constexpr int kTaps = 10;
  static constexpr int kSkipFrom = 6, kSkipTo = 9;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, theButton, theText);
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  void OnTap() {
    if (isEnd) return;
    ++countCLick;
    if (countCLick != maxShowText) ++numShow;
    if (theText) theText->SetText("x" + std::to_string(numShow));
  }

  void CheckAnswer() {
    if (isEnd) return;
    if (countCLick == kTaps)
      RightAnswer();
    else
      WrongAnswer();
  }

  // A wrong count starts the counting again, with a new tap to skip.
  void WrongAnswer() override {
    countCLick = numShow = 0;
    DrawSkip();
    if (theText) theText->SetText("");
    BaseLevel::WrongAnswer();
  }

  void RightAnswer() override {
    isEnd = true;
    BaseLevel::RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    DrawSkip();
    if (theText) theText->SetText("");
    levelkit::OnClick(theButton.get(), [this] { OnTap(); });
  }

 private:
  void DrawSkip() { maxShowText = eng::Random::Range(kSkipFrom, kSkipTo + 1); }
};
QV_REGISTER_COMPONENT(Level_68);
