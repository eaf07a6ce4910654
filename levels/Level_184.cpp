// Level 184: how many legs? Three roosters, a cow, a dog, a cat... and the chair: 22.
#include "levels/kit/TypedAnswer.h"

class Level_184 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_184)
 public:
  Level_184() : TypedNumberLevel(22) {}
};
QV_REGISTER_COMPONENT(Level_184);
