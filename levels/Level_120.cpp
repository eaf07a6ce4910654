// Level 120: 1, 3, 7, 15: each number doubled plus one, so 31 comes next. Typed and submitted with
// OK.
#include "levels/kit/TypedAnswer.h"

class Level_120 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_120)
 public:
  Level_120() : TypedNumberLevel(31) {}
};
QV_REGISTER_COMPONENT(Level_120);
