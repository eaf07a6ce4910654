// Level 72: six eggs, two broken, two fried, two eaten: how many did you have? Six, set on
// the number picker and checked with OK.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/NumberPicker.h"

class Level_72 : public BaseLevel {
  QV_COMPONENT(Level_72)
 public:
  eng::Ref<eng::Button> btOK, btNext, btPre;
  eng::Ref<eng::Text> txtNumber;
  int resultAnswer = 6;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btOK, btNext, btPre, txtNumber, resultAnswer);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    picker_.Attach(txtNumber.get());
    picker_.BindButtons(btNext.get(), btPre.get());
    levelkit::OnClick(btOK.get(),
                      [this] { picker_.value() == resultAnswer ? RightAnswer() : WrongAnswer(); });
  }

 private:
  levelkit::NumberPicker picker_;
};
QV_REGISTER_COMPONENT(Level_72);
