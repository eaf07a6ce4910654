// Level 144: what goes up and never comes down? Your age, the birthday cake. The template
// routes each answer to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_144 : public BaseLevel {
  QV_COMPONENT(Level_144)
};
QV_REGISTER_COMPONENT(Level_144);
