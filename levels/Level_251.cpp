// Level 251: 9 o'clock now; 13 hours later the clock shows 10.
#include "levels/kit/TypedAnswer.h"

class Level_251 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_251)
 public:
  Level_251() : TypedNumberLevel(10) {}
};
QV_REGISTER_COMPONENT(Level_251);
