/*
 * Supplies local date-times, either from the system clock and time zone or from a base time plus
 * accumulated seconds that move only on request.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {

namespace {
// Seconds east of UTC at the instant t, daylight saving included; 0 when the conversion fails.
int64_t OffsetAt(std::time_t t) {
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}
}  // namespace

DateTime SystemClock::Now() {
  const auto now = std::chrono::system_clock::now();
  const int64_t unixTicks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  return DateTime(DateTime::kUnixEpochTicks + unixTicks + OffsetAt(t) * DateTime::kTicksPerSecond,
                  DateTimeKind::Local);
}

int64_t SystemClock::UtcOffsetSeconds() { return OffsetAt(std::time(nullptr)); }

ScriptedClock::ScriptedClock() : ScriptedClock(DateTime::Of(2026, 1, 15, 10, 0, 0)) {}

ScriptedClock::ScriptedClock(DateTime start, int64_t utcOffsetSeconds)
    : base_(start.WithKind(DateTimeKind::Local)), offset_(utcOffsetSeconds) {}

DateTime ScriptedClock::Now() { return base_.AddSeconds(elapsed_); }

void ScriptedClock::Set(DateTime localTime) {
  base_ = localTime.WithKind(DateTimeKind::Local);
  // Without this reset, seconds advanced earlier would be added on top of the new time.
  elapsed_ = 0;
}

void ScriptedClock::Advance(double seconds) {
  // Zero, negative and NaN steps are ignored, so only Set can move the clock back.
  if (seconds > 0) elapsed_ += seconds;
}

}  // namespace eng
