// Level 146: take two apples from three: how many do you have? The two you took. The template
// routes each answer to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_146 : public BaseLevel {
  QV_COMPONENT(Level_146)
};
QV_REGISTER_COMPONENT(Level_146);
