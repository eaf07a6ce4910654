// Level 252: which one is not a fruit? The carrot. The template routes each answer to
// RightAnswer or WrongAnswer; the level adds nothing to the base.
#include "core/BaseLevel.h"

class Level_252 : public BaseLevel {
  QV_COMPONENT(Level_252)
};
QV_REGISTER_COMPONENT(Level_252);
