// Level 116: a cat in each corner of a room and each sees 3 cats: there are 4. Typed and submitted
// with OK.
#include "levels/kit/TypedAnswer.h"

class Level_116 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_116)
 public:
  Level_116() : TypedNumberLevel(4) {}
};
QV_REGISTER_COMPONENT(Level_116);
