// Level 106: the number seen in a mirror: 18113 read back to front and flipped is 31181. Typed and
// submitted with OK.
#include "levels/kit/TypedAnswer.h"

class Level_106 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_106)
 public:
  Level_106() : TypedNumberLevel(31181) {}
};
QV_REGISTER_COMPONENT(Level_106);
