#pragma once
// Watching a dragged object come near its target: snap it on, stop the drag and/or answer, once
// per arming; for the riddles won by bringing one thing to another (levels 38, 50, 53, 63, 78,
// 92, 126, 201, 232, 256).
#include <functional>
#include <memory>

#include "engine/time/Timers.h"

namespace eng {
class GameObject;
}

namespace levelkit {

// Distances are in world units on x and y (z left out), between world positions: the unit the
// drag levels give ("within 0.35 world units"). One canvas unit is 0.01 world units.
float WorldDistance2D(const eng::GameObject* a, const eng::GameObject* b);
// At most `distance` apart; false when either is missing.
bool WithinWorld(const eng::GameObject* a, const eng::GameObject* b, float distance);

struct NearOptions {
  float distance = 1;            // world units, reached when at most this
  bool onlyWhileDragged = true;  // test only while the object's DragUI is dragging
  bool stopDrag = false;         // switch the object's DragUI off when reached
  bool snap = false;             // move the object onto the target's world position
  float snapSeconds = 0;         // 0: at once; more: a tween (on the object, so it dies with it)
};

// Tests every frame, from the next one, until the owner (the level) goes. When the object is
// near the target it snaps (a snap stops the drag as well, or the finger would fight the
// tween), stops the drag, then calls `onReached`, and disarms: it fires again only after Arm().
class NearWatch {
 public:
  NearWatch() = default;
  static NearWatch Start(eng::GameObject* owner, eng::GameObject* object, eng::GameObject* target,
                         NearOptions options, std::function<void()> onReached);
  void Arm();
  void Stop();
  bool armed() const;
  int fired() const;  // times it fired

 private:
  struct State;
  std::shared_ptr<State> state_;
  eng::Subscription tick_;
};

}  // namespace levelkit
