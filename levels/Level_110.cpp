// Level 110: how many holes has a T-shirt? Neck, two sleeves and the bottom: 4. Typed and submitted
// with OK.
#include "levels/kit/TypedAnswer.h"

class Level_110 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_110)
 public:
  Level_110() : TypedNumberLevel(4) {}
};
QV_REGISTER_COMPONENT(Level_110);
