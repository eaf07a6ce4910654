// Level 149: what has hands but cannot clap? The clock. The template routes each
// answer to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_149 : public BaseLevel {
  QV_COMPONENT(Level_149)
};
QV_REGISTER_COMPONENT(Level_149);
