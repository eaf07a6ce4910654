// Level 16: what time is it right now? The device's own local hour and minute, read at the tap.
#include "engine/platform/Platform.h"
#include "levels/kit/TypedAnswer.h"

class Level_16 : public levelkit::TypedTimeLevel {
  QV_COMPONENT(Level_16)
 public:
  Level_16() : TypedTimeLevel("inputField_Mins") {}

 protected:
  HourMinute ExpectedTime() const override {
    eng::IClock* clock = eng::Platform::Get().deviceClock.get();
    if (!clock) return {-1, -1};  // no clock: nothing typed can match
    const eng::DateTime now = clock->Now();
    return {now.Hour(), now.Minute()};
  }
};
QV_REGISTER_COMPONENT(Level_16);
