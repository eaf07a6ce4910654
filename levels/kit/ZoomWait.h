#pragma once
// Wait-for-zoom: waits, frame by frame, until a pinch-zoomed object reaches a scale, then stops
// its zoom and calls back. For the "zoom in/out to see it" riddles (28, 35, 38, 69, 128, 171, ...).
#include <functional>

#include "engine/time/Routine.h"

class ZoomObject;
namespace eng {
class GameObject;
}

namespace levelkit {

enum class ZoomGoal {
  AtMost,   // zoomed out: the larger of the x and y scales is at most the target
  AtLeast,  // zoomed in: the smaller of the two is at least the target
};

// A routine on `owner` (the level object), so it ends when the level is disabled or destroyed.
// When the goal is met, zooming is switched off (unless `stopZoom` is false) and `done` runs.
// A zoom object that is gone by then is simply not met.
eng::RoutineId WaitForZoom(eng::GameObject* owner, ZoomObject* zoom, ZoomGoal goal, float scale,
                           std::function<void()> done, bool stopZoom = true);

}  // namespace levelkit
