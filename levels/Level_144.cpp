// Level 144: which is heavier, a kilo of feathers or a kilo of iron? Neither: a kilo is a kilo, so
// the scales are the answer. The template routes each answer to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_144 : public BaseLevel {
  QV_COMPONENT(Level_144)
};
QV_REGISTER_COMPONENT(Level_144);
