// Level 13: which number comes next in 1, 3, 7, 13, 21, 31, 43? The gaps grow by two: 57.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"

class Level_13 : public BaseLevel {
  QV_COMPONENT(Level_13)
 public:
  eng::Ref<eng::Button> btOK;
  eng::Ref<eng::InputField> inputField;
  int resultAnswer = 57;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Field("btOK", btOK);
    f.Field("inputField", inputField);
  }

  // The title counts by the question number; the question keeps the text laid out in the scene.
  void UpdateText() override {
    if (eng::Text* name = txtName.get())
      name->SetText(eng::Localization::Text("lb_level") + " " + std::to_string(IDQuestion));
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    resultAnswer = 57;
    levelkit::OnClick(btOK.get(), [this] { CheckAnswer(); });
  }

 private:
  void CheckAnswer() {
    if (levelkit::TypedNumberIs(inputField.get(), resultAnswer))
      RightAnswer();
    else
      WrongAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_13);
