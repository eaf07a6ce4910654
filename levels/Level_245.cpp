// Level 245: I am 6 and my sister is half my age. When I am 21, she is 18, not 10.5.
#include "levels/kit/TypedAnswer.h"

class Level_245 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_245)
 public:
  Level_245() : TypedNumberLevel(18) {}
};
QV_REGISTER_COMPONENT(Level_245);
