// Level 146: which hand should stir the tea? Neither: you stir it with a spoon. The template
// routes each answer to RightAnswer or WrongAnswer.
#include "core/BaseLevel.h"

class Level_146 : public BaseLevel {
  QV_COMPONENT(Level_146)
};
QV_REGISTER_COMPONENT(Level_146);
