// Level 250: which line is longer, A (fins out) or B (fins in)? Neither: they are equal.
// The template routes each answer to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_250 : public BaseLevel {
  QV_COMPONENT(Level_250)
};
QV_REGISTER_COMPONENT(Level_250);
