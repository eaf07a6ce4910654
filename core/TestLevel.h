#pragma once
// A level with no puzzle of its own: its template's controls call RightAnswer and WrongAnswer
// directly. Test fixtures and the level-free builds use it.
#include "core/BaseLevel.h"

class Level_Test : public BaseLevel {
  QV_COMPONENT(Level_Test)
};
