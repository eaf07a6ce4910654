// Level 57: how many hours has a day? The clock face shows 12, but the day has 24: typed on the
// keypad and checked with OK.
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/Keypad.h"

class Level_57 : public BaseLevel {
  QV_COMPONENT(Level_57)
 public:
  std::vector<eng::Ref<eng::Button>> numbersBtn;  // button i types the digit i
  eng::Ref<eng::Button> btOK;
  eng::Ref<eng::Text> inputTxt;
  int resultAnswer = 24;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, numbersBtn, btOK, inputTxt, resultAnswer);
    f.Method("ClearNumber", [this] { ClearNumber(); });
  }

  void ClearNumber() { pad_.Clear(); }

 protected:
  void Start() override {
    BaseLevel::Start();
    pad_.Attach(inputTxt.get());
    pad_.BindKeys(numbersBtn);
    levelkit::OnClick(btOK.get(), [this] { CheckAnswer(); });
  }

 private:
  // Empty or not a whole number is wrong like any other number; leading zeros read as usual.
  void CheckAnswer() {
    if (rightAnswered()) return;
    if (pad_.Is(resultAnswer)) {
      pad_.SetLocked(true);
      RightAnswer();
    } else {
      WrongAnswer();
    }
  }
  levelkit::Keypad pad_;
};
QV_REGISTER_COMPONENT(Level_57);
