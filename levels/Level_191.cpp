// Level 191: a rooster lays an egg on the roof; which way does it roll? Neither: roosters lay no
// eggs. The answers are the template's own RightAnswer and WrongAnswer controls.
#include "core/BaseLevel.h"

class Level_191 : public BaseLevel {
  QV_COMPONENT(Level_191)
};
QV_REGISTER_COMPONENT(Level_191);
