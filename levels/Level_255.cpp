// Level 255: 1, 4, 9, 16, 25 are the squares; next is 6 × 6 = 36.
#include "levels/kit/TypedAnswer.h"

class Level_255 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_255)
 public:
  Level_255() : TypedNumberLevel(36) {}
};
QV_REGISTER_COMPONENT(Level_255);
