// Level 191: which is heavier, a kilogram of feathers or a kilogram of iron? Neither: both weigh
// a kilogram. The answers are the template's own RightAnswer and WrongAnswer controls.
#include "core/BaseLevel.h"

class Level_191 : public BaseLevel {
  QV_COMPONENT(Level_191)
};
QV_REGISTER_COMPONENT(Level_191);
