// Level 240: how many months have 28 days? Every one of them: 12.
#include "levels/kit/TypedAnswer.h"

class Level_240 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_240)
 public:
  Level_240() : TypedNumberLevel(12) {}
};
QV_REGISTER_COMPONENT(Level_240);
