// Level 107: 1, 1, 2, 3, 5, 8: each number is the sum of the two before it, so 13 comes next. Typed
// and submitted with OK.
#include "levels/kit/TypedAnswer.h"

class Level_107 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_107)
 public:
  Level_107() : TypedNumberLevel(13) {}
};
QV_REGISTER_COMPONENT(Level_107);
