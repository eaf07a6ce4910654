// Level 250: a kilo of feathers or a kilo of iron, which is heavier? Neither: a kilo is a kilo.
// The template routes each answer to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_250 : public BaseLevel {
  QV_COMPONENT(Level_250)
};
QV_REGISTER_COMPONENT(Level_250);
