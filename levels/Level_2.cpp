// Level 2: which number is the biggest? The 7, drawn largest.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "levels/LevelKit.h"

// Six number buttons are wired up in Start: five give the wrong answer and one the right one.
// StartLevel hands that same right button to the tutorial hand.
class Level_2 : public BaseLevel {
  QV_COMPONENT(Level_2)
 public:
  eng::Ref<eng::Button> number200, number100, number999, number50, number1;  // wrong
  eng::Ref<eng::Button> number7;                                             // right

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("number200", number200);
    f.Field("number100", number100);
    f.Field("number999", number999);
    f.Field("number50", number50);
    f.Field("number1", number1);
    f.Field("number7", number7);
  }

  void StartLevel() override {
    BaseLevel::StartLevel();
    levelkit::StartTutorialHand(gameObject(), number7.get());
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    // The list holds pointers to the fields, so no reference is copied. The handler captures only
    // the level, not the loop variable, which is gone by the time of a click.
    for (auto* wrong : {&number200, &number100, &number999, &number50, &number1})
      levelkit::OnClick(wrong->get(), [this] { WrongAnswer(); });
    levelkit::OnClick(number7.get(), [this] { RightAnswer(); });
  }
};
QV_REGISTER_COMPONENT(Level_2);
