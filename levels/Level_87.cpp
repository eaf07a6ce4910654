// Level 87: the fruit sums drawn in the scene; the last one is 75 when multiplication comes
// before addition. Typed and submitted with OK.
#include "levels/kit/PerLanguage.h"
#include "levels/kit/TypedAnswer.h"

class Level_87 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_87)
 public:
  Level_87() : TypedNumberLevel(75) {}

  // The riddle is the picture, so only the title is written here, with the text number.
  void UpdateText() override { levelkit::ShowTitleByQuestion(*this); }
};
QV_REGISTER_COMPONENT(Level_87);
