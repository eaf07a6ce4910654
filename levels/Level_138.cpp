// Level 138: when I was 8 my sister was half my age; now I am 21. How old is she? Not 10.5:
// she is 4 years younger, so 17. The arrows step the number (no bound either way); OK checks.
#include <optional>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/NumberPicker.h"

class Level_138 : public BaseLevel {
  QV_COMPONENT(Level_138)
 public:
  eng::Ref<eng::Button> btOK;
  int resultAnswer = 17;
  eng::Ref<eng::Text> txtAnswer;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btOK, txtAnswer);
    f.Method("NextAmswer", [this] { picker_.Step(1); });
    f.Method("BackAmswer", [this] { picker_.Step(-1); });
  }

  int answerCurrent() const { return picker_.value(); }

 protected:
  void Start() override {
    BaseLevel::Start();
    resultAnswer = 17;
    picker_.Attach(txtAnswer.get(), std::nullopt);  // unbounded: -17 is a number too
    levelkit::OnClick(btOK.get(), [this] { CheckAnswer(); });
  }

 private:
  void CheckAnswer() {
    const std::optional<int> shown = picker_.ReadDisplay();
    if (!shown) {
      picker_.Set(0);
      return WrongAnswer();
    }
    *shown == resultAnswer ? RightAnswer() : WrongAnswer();
  }

  levelkit::NumberPicker picker_;
};
QV_REGISTER_COMPONENT(Level_138);
