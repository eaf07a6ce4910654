// Level 24: the dice shows 1 on top; opposite faces add up to 7, so 6.
#include "levels/kit/TypedAnswer.h"

class Level_24 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_24)
 public:
  Level_24() : TypedNumberLevel(6) {}
};
QV_REGISTER_COMPONENT(Level_24);
