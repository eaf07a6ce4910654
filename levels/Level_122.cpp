// Level 122: find the fox among the maple leaves. Tapping it answers right; a hint draws a ring
// around it.
#include "levels/kit/FindHidden.h"

class Level_122 : public levelkit::FindHiddenLevel {
  QV_COMPONENT(Level_122)
};
QV_REGISTER_COMPONENT(Level_122);

// The hidden object itself.
class Level_122_Player : public levelkit::FindHiddenTap {
  QV_COMPONENT(Level_122_Player)
};
QV_REGISTER_COMPONENT(Level_122_Player);
