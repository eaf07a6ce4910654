// Level 216: how many legs in all? A penguin, a dog, a cat and a flamingo: the flamingo stands on
// one leg, so 2 + 4 + 4 + 1 = 11, counted with the arrows.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/NumberPicker.h"

class Level_216 : public BaseLevel {
  QV_COMPONENT(Level_216)
 public:
  eng::Ref<eng::Button> btOK, btNext, btPre;
  eng::Ref<eng::Text> txtNumber;
  int resultAnswer = 11;
  int answer = 0;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, btOK, btNext, btPre, txtNumber);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    resultAnswer = 11;
    picker_.Attach(txtNumber.get());  // from 0, never below it
    picker_.BindButtons(btNext.get(), btPre.get());
    answer = picker_.value();
    levelkit::OnClick(btOK.get(), [this] {
      answer = picker_.value();
      answer == resultAnswer ? RightAnswer() : WrongAnswer();
    });
  }

 private:
  levelkit::NumberPicker picker_;
};
QV_REGISTER_COMPONENT(Level_216);
