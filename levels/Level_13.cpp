// Level 13: which number comes next in 1, 3, 7, 13, 21, 31, 43? The gaps grow by two: 57.
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"

class Level_13 : public TypedNumberLevel {
  QV_COMPONENT(Level_13)
 public:
  Level_13() : TypedNumberLevel(57) {}

  // The title counts by the question number; the question keeps the text laid out in the scene.
  void UpdateText() override {
    if (eng::Text* name = txtName.get())
      name->SetText(eng::Localization::Text("lb_level") + " " + std::to_string(IDQuestion));
  }
};
QV_REGISTER_COMPONENT(Level_13);
