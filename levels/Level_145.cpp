// Level 145: what must be broken before you can use it? The egg. The template routes each
// answer to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_145 : public BaseLevel {
  QV_COMPONENT(Level_145)
};
QV_REGISTER_COMPONENT(Level_145);
