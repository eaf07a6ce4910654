// Level 4: how many legs in total? Two chickens and a dog: 8, typed and submitted with OK.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "levels/LevelKit.h"

class Level_4 : public BaseLevel {
  QV_COMPONENT(Level_4)
 public:
  eng::Ref<eng::Button> btOK;
  eng::Ref<eng::InputField> inputField;
  int resultAnswer = 8;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("btOK", btOK);
    f.Field("inputField", inputField);
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    resultAnswer = 8;
    levelkit::OnClick(btOK.get(), [this] { CheckAnswer(); });
  }

 private:
  // The field keeps what was typed after a wrong answer, so the player can edit it.
  void CheckAnswer() {
    if (levelkit::TypedNumberIs(inputField.get(), resultAnswer))
      RightAnswer();
    else
      WrongAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_4);
