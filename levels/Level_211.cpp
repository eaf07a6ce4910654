// Level 211: a kilo of feathers or a kilo of bricks? Neither: a kilo is a kilo. The answer
// controls of the template call the base's answers directly.
#include "core/BaseLevel.h"

class Level_211 : public BaseLevel {
  QV_COMPONENT(Level_211)
};
QV_REGISTER_COMPONENT(Level_211);
