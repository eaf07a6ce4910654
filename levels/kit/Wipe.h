#pragma once
// Wiping with the finger: its path casts 2D rays against colliders of one name and every so
// much wiping time counts a step; for the riddles that rub cream, dirt or life off (levels 39,
// 62, 132).
#include <functional>
#include <memory>
#include <string>

#include "engine/time/Timers.h"

namespace eng {
class GameObject;
}

namespace levelkit {

struct WipeOptions {
  std::string name;             // the collider's object name that counts ("Creem", "Dirty")
  float step = 0.1f;            // world units the finger moves before the next cast
  float secondsPerStep = 0.2f;  // wiping time (frames with a hit) per counted step
  float startTimer = 0;         // time already counted (level 62 starts at 0.25)
  int steps = 4;                // steps that finish the wipe
};

// Every frame, from the next one, until the owner (the level) goes: when the pointer goes down
// its world point (main camera, z 0) is the press point and the last tested point; while it is
// held and more than `step` from the last tested point, a ray is cast from the press point to
// the current one and the current one becomes the last tested. A first hit named `name` adds
// the frame time; each `secondsPerStep` counts a step (`onStep(n)`, n from 1) and the timer
// starts again; the last step calls `onDone` and the wipe stops. While `paused` says so
// (a decoy being dragged) nothing is tested.
class Wipe {
 public:
  Wipe() = default;
  static Wipe Start(eng::GameObject* owner, WipeOptions options, std::function<void(int)> onStep,
                    std::function<void()> onDone);
  void SetPaused(std::function<bool()> paused);
  int stepsDone() const;
  bool done() const;
  void Stop();

 private:
  struct State;
  std::shared_ptr<State> state_;
  eng::Subscription tick_;
};

}  // namespace levelkit
