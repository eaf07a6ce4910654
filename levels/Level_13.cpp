// Level 13: which number comes next in 1, 3, 7, 13, 21, 31, 43? The gaps grow by two: 57.
#include "levels/kit/PerLanguage.h"
#include "levels/kit/TypedAnswer.h"

class Level_13 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_13)
 public:
  Level_13() : TypedNumberLevel(57) {}

  // The title counts by the question number; the question keeps the text laid out in the scene.
  void UpdateText() override { levelkit::ShowTitleByQuestion(*this); }
};
QV_REGISTER_COMPONENT(Level_13);
