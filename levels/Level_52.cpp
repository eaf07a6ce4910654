// Level 52: the clock is seen in a mirror. It seems to say ten to two; the real time, hour and
// minute typed in two fields, is ten past ten.
#include "levels/kit/TypedAnswer.h"

class Level_52 : public levelkit::TypedTimeLevel {
  QV_COMPONENT(Level_52)
 public:
  Level_52() : TypedTimeLevel("inputField_Minute") {}

 protected:
  HourMinute ExpectedTime() const override { return {10, 10}; }
};
QV_REGISTER_COMPONENT(Level_52);
