// Level 263: which is the biggest? The picture draws the Sun smallest, far off in the corner, but
// it is by far the biggest. The template routes each answer to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_263 : public BaseLevel {
  QV_COMPONENT(Level_263)
};
QV_REGISTER_COMPONENT(Level_263);
