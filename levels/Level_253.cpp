// Level 253: read the Roman digits I V II VI IV one by one: 15264.
#include "levels/kit/TypedAnswer.h"

class Level_253 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_253)
 public:
  Level_253() : TypedNumberLevel(15264) {}
};
QV_REGISTER_COMPONENT(Level_253);
