// Level 25: 7 apples, you take 5: you have 5.
#include "levels/kit/TypedAnswer.h"

class Level_25 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_25)
 public:
  Level_25() : TypedNumberLevel(5) {}
};
QV_REGISTER_COMPONENT(Level_25);
