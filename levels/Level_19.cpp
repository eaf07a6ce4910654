// Level 19: 3 birds on a wire, then a bang: none stay, 0.
#include "levels/kit/TypedAnswer.h"

class Level_19 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_19)
 public:
  Level_19() : TypedNumberLevel(0) {}
};
QV_REGISTER_COMPONENT(Level_19);
