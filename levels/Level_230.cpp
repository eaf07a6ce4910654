// Level 230: Christmas is on 12/25 and Santa sets off the evening before: key in 1 2 2 4.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "levels/kit/Keypad.h"

class Level_230 : public BaseLevel {
  QV_COMPONENT(Level_230)
 public:
  std::vector<eng::Ref<eng::Text>> lsText;
  static constexpr const char* kAnswer = "1224";

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, lsText);
    f.Method<int>("SetTextCustum", [this](int v) { SetTextCustum(v); });
    f.Method("Clear", [this] { Clear(); });
    f.Method("Submit", [this] { Submit(); });
  }

  // The next slot to fill.
  int index() const { return static_cast<int>(slots_.digits().size()); }
  // The digits so far are the start of the answer.
  bool isDone() const { return std::string(kAnswer).starts_with(slots_.digits()); }

  void SetTextCustum(int value) {
    if (!rightAnswered()) slots_.Press(value);
  }
  void Clear() { slots_.Clear(); }
  void Submit() {
    if (slots_.Is(kAnswer))
      RightAnswer();
    else
      WrongAnswer();
  }

  void WrongAnswer() override {
    Clear();
    BaseLevel::WrongAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    slots_.Attach(lsText);
  }

 private:
  levelkit::SlotKeypad slots_;
};
QV_REGISTER_COMPONENT(Level_230);
