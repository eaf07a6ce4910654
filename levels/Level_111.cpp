// Level 111: 17 sheep and all but 6 ran away: the 6 are left. Typed and submitted with OK.
#include "levels/kit/TypedAnswer.h"

class Level_111 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_111)
 public:
  Level_111() : TypedNumberLevel(6) {}
};
QV_REGISTER_COMPONENT(Level_111);
