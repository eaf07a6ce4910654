// Level 259: one shirt dries on the line in an hour; how long do three take? Still an hour: they
// dry side by side. The template routes each answer to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_259 : public BaseLevel {
  QV_COMPONENT(Level_259)
};
QV_REGISTER_COMPONENT(Level_259);
