#pragma once
// Delayed reset: after a wrong move the level restarts itself a moment later, so the player sees
// what went wrong. For the "try again from the start" riddles (103, 126, 160, 173, 202, 242, ...).
#include "engine/time/Timers.h"

class BaseLevel;

namespace levelkit {

constexpr float kShortResetDelay = 0.5f;
constexpr float kResetDelay = 1.0f;

// A level keeps one as a member and calls After() from its WrongAnswer. The reset goes through
// the game controller (a fresh level object) on a timer bound to the level object. It is never
// made once the level has answered right, even when the right answer comes during the wait, and
// several wrong moves in a row make one reset, timed from the first.
class DelayedReset {
 public:
  void After(BaseLevel* level, float seconds = kResetDelay);
  bool pending() const { return pending_.active(); }
  void Cancel() { pending_.Dispose(); }

 private:
  eng::Subscription pending_;
};

}  // namespace levelkit
