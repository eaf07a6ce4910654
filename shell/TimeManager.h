#pragma once
// Small date-time helpers of the timed features.
#include <cstdint>

#include "engine/platform/DateTime.h"

struct TimeManager {
  // Whole seconds between the two times, made non-negative.
  static int64_t CaculateTime(eng::DateTime oldTime, eng::DateTime newTime);
};
