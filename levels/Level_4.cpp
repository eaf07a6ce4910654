// Level 4: how many legs in total? Two chickens and a dog: 8, typed and submitted with OK.
#include "levels/kit/TypedAnswer.h"

class Level_4 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_4)
 public:
  Level_4() : TypedNumberLevel(8) {}
};
QV_REGISTER_COMPONENT(Level_4);
