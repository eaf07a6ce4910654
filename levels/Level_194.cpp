// Level 194: how many months have 28 days? All twelve have at least 28. The answers are the
// template's own RightAnswer and WrongAnswer controls.
#include "core/BaseLevel.h"

class Level_194 : public BaseLevel {
  QV_COMPONENT(Level_194)
};
QV_REGISTER_COMPONENT(Level_194);
