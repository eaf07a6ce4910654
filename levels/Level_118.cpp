// Level 118: find the panda among the rice balls. Tapping it answers right; a hint draws a ring
// around it.
#include "levels/kit/FindHidden.h"

class Level_118 : public levelkit::FindHiddenLevel {
  QV_COMPONENT(Level_118)
};
QV_REGISTER_COMPONENT(Level_118);

// The hidden object itself.
class Level_118_Player : public levelkit::FindHiddenTap {
  QV_COMPONENT(Level_118_Player)
};
QV_REGISTER_COMPONENT(Level_118_Player);
