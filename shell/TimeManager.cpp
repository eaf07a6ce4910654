/*
 * Gives the distance between two times in whole seconds, whichever comes first.
 */
#include "shell/TimeManager.h"

int64_t TimeManager::CaculateTime(eng::DateTime oldTime, eng::DateTime newTime) {
  const int64_t s = eng::DateTime::WholeSecondsBetween(oldTime, newTime);
  return s < 0 ? -s : s;
}
