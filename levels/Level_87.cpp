// Level 87: the fruit sums drawn in the scene; the last one is 75 when multiplication comes
// before addition. Typed and submitted with OK.
#include <string>

#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "levels/LevelKit.h"
#include "levels/kit/TypedAnswer.h"

class Level_87 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_87)
 public:
  Level_87() : TypedNumberLevel(75) {}

  // The riddle is the picture, so only the title is written here, with the text number.
  void UpdateText() override {
    if (eng::Text* n = txtName.get())
      n->SetText(eng::Localization::Text("lb_level") + " " + std::to_string(IDQuestion));
  }
};
QV_REGISTER_COMPONENT(Level_87);
