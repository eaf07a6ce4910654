#pragma once
// Enlarge, then place: a zoomable object counts only once it is pinched up to a scale (its zoom
// then stops); from then on, the first frame it lies within a distance of its target it glides
// onto it and the level goes on (levels 140 and 141).
#include <functional>
#include <memory>

#include "engine/time/Timers.h"

class ZoomObject;
namespace eng {
class GameObject;
}

namespace levelkit {

struct GrowAndPlaceOptions {
  float scale = 1;         // local scale (both axes) at or above which zooming stops
  float distance = 0.5f;   // world units on x and y, reached when at most this
  float glideSeconds = 1;  // the move onto the target
};

// Runs on `owner` (the level) until it goes. `onPlaced` marks the level done at once (before
// the glide); `onArrived` follows the glide. Neither runs more than once. A DragUI on the
// object stops dragging when it is placed.
class GrowAndPlace {
 public:
  void Start(eng::GameObject* owner, ZoomObject* zoom, eng::GameObject* target,
             GrowAndPlaceOptions options, std::function<void()> onPlaced,
             std::function<void()> onArrived);
  bool grown() const;
  bool placed() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  eng::Subscription tick_;
};

}  // namespace levelkit
