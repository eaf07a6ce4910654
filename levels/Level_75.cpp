// Level 75: the mirror shows a number back to front. Read the right way round it is 67, typed on
// the keypad and checked with OK; a wrong number empties the display.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/Keypad.h"

class Level_75 : public BaseLevel {
  QV_COMPONENT(Level_75)
 public:
  eng::Ref<eng::Button> btOK;
  eng::Ref<eng::Text> txtNumber;
  int result = 67;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btOK, txtNumber, result);
    pad_.DescribeKeys(f, "OnClickNumber");
  }

  void WrongAnswer() override {
    pad_.Clear();
    BaseLevel::WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    pad_.Attach(txtNumber.get());
    levelkit::OnClick(btOK.get(), [this] {
      if (rightAnswered()) return;
      if (pad_.Is(result)) {
        pad_.SetLocked(true);
        RightAnswer();
      } else {
        WrongAnswer();
      }
    });
  }

 private:
  levelkit::Keypad pad_;
};
QV_REGISTER_COMPONENT(Level_75);
