// Level 125: how many months have 28 days? Every month has at least 28, so all twelve. The
// template routes each answer button to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_125 : public BaseLevel {
  QV_COMPONENT(Level_125)
};
QV_REGISTER_COMPONENT(Level_125);
