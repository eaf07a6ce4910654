// Level 247: put 2 and 2 together: side by side they make 22.
#include "levels/kit/TypedAnswer.h"

class Level_247 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_247)
 public:
  Level_247() : TypedNumberLevel(22) {}
};
QV_REGISTER_COMPONENT(Level_247);
