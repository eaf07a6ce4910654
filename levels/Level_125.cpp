// Level 125: three pills, one every half hour: how long do they last? One hour (at 0, 30 and
// 60 minutes). The template routes each answer button to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_125 : public BaseLevel {
  QV_COMPONENT(Level_125)
};
QV_REGISTER_COMPONENT(Level_125);
