// Level 77: how many holes are in 8089? The loops of the digits: 2 + 1 + 2 + 1 = 6, typed on the
// keypad.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "levels/kit/Keypad.h"

class Level_77 : public BaseLevel {
  QV_COMPONENT(Level_77)
 public:
  eng::Ref<eng::Text> txtNumber;
  int result = 6;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, txtNumber);
    pad_.DescribeKeys(f, "OnClickNumber");
    f.Method("CheckAnswer", [this] { CheckAnswer(); });
  }

  // The digits typed, as the display shows them.
  const std::string& answer() const { return pad_.digits(); }

  void CheckAnswer() {
    if (pad_.Is(result))
      RightAnswer();
    else
      WrongAnswer();
  }

  // A wrong number is wiped so the next try starts clean.
  void WrongAnswer() override {
    pad_.Clear();
    BaseLevel::WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    pad_.Attach(txtNumber.get());
  }

 private:
  levelkit::Keypad pad_;
};
QV_REGISTER_COMPONENT(Level_77);
