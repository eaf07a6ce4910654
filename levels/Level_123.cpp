// Level 123: find the ladybird among the strawberries. Tapping it answers right; a hint draws a
// ring around it.
#include "levels/kit/FindHidden.h"

class Level_123 : public levelkit::FindHiddenLevel {
  QV_COMPONENT(Level_123)
};
QV_REGISTER_COMPONENT(Level_123);

// The hidden object itself.
class Level_123_Player : public levelkit::FindHiddenTap {
  QV_COMPONENT(Level_123_Player)
};
QV_REGISTER_COMPONENT(Level_123_Player);
