// Level 246: how much earth is in a hole 2 m deep? None: a hole is empty.
#include "levels/kit/TypedAnswer.h"

class Level_246 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_246)
 public:
  Level_246() : TypedNumberLevel(0) {}
};
QV_REGISTER_COMPONENT(Level_246);
