#pragma once
// The device clock and the tamper-resistant clock share this interface: both tell the current
// local date-time. Timed features read the tamper-resistant one.
#include <cstdint>
#include <memory>

#include "engine/platform/DateTime.h"
#include "engine/platform/Scripted.h"

namespace eng {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime Now() = 0;  // local time
  // Seconds east of UTC in force now (local = UTC + offset).
  virtual int64_t UtcOffsetSeconds() = 0;
  DateTime UtcNow() { return Now().ToUniversal(UtcOffsetSeconds()); }
};

// The computer's clock and time zone.
class SystemClock : public IClock {
 public:
  DateTime Now() override;
  int64_t UtcOffsetSeconds() override;
};

// Another clock moved by a fixed number of seconds: the desktop's tamper-resistant clock is the
// device clock unless the data folder's settings give an offset.
class OffsetClock : public IClock {
 public:
  explicit OffsetClock(std::unique_ptr<IClock> base, int64_t offsetSeconds = 0)
      : base_(std::move(base)), offset_(offsetSeconds) {}
  DateTime Now() override { return base_->Now().AddSeconds(static_cast<double>(offset_)); }
  int64_t UtcOffsetSeconds() override { return base_->UtcOffsetSeconds(); }
  void SetOffset(int64_t seconds) { offset_ = seconds; }
  int64_t offset() const { return offset_; }

 private:
  std::unique_ptr<IClock> base_;
  int64_t offset_;
};

// Stands still until told to move: Set() places it, Advance() moves it with the world's
// unscaled time. Starts at 2026-01-15 10:00:00 local, UTC offset 0.
class ScriptedClock : public IClock, public ITickable {
 public:
  ScriptedClock();
  explicit ScriptedClock(DateTime start, int64_t utcOffsetSeconds = 0);
  DateTime Now() override;
  int64_t UtcOffsetSeconds() override { return offset_; }

  void Set(DateTime localTime);
  void SetUtcOffset(int64_t seconds) { offset_ = seconds; }
  void Advance(double seconds) override;

 private:
  DateTime base_;
  double elapsed_ = 0;  // kept apart so 1/60 s frames do not drift by rounding each one
  int64_t offset_ = 0;
};

}  // namespace eng
