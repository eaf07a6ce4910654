// Level 194: you overtake the runner in second place; which place are you in now? Second: you
// took that runner's place. The medals are the template's own RightAnswer and WrongAnswer
// controls.
#include "core/BaseLevel.h"

class Level_194 : public BaseLevel {
  QV_COMPONENT(Level_194)
};
QV_REGISTER_COMPONENT(Level_194);
