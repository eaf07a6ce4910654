/*
 * Starts a routine on the owner that tests an object's scale and, once the goal is met, can lock
 * zooming and runs the callback.
 */
#include "levels/kit/ZoomWait.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "toolkit/Helper.h"
#include "toolkit/ZoomObject.h"

namespace levelkit {

eng::RoutineId WaitForZoom(eng::GameObject* owner, ZoomObject* zoom, ZoomGoal goal, float scale,
                           std::function<void()> done, bool stopZoom) {
  if (!owner || !zoom) return {};
  eng::Ref<ZoomObject> ref(zoom);
  auto met = [ref, goal, scale] {
    if (!ref) return false;
    const eng::Vec3 s = ref->transform().localScale();
    // Both axes must satisfy the goal: scales 1.5 and 0.8 fail AtLeast 1 because the smaller is
    // 0.8, and fail AtMost 1 because the larger is 1.5.
    return goal == ZoomGoal::AtMost ? std::max(s.x, s.y) <= scale : std::min(s.x, s.y) >= scale;
  };
  auto fire = [ref, stopZoom, done = std::move(done)] {
    if (stopZoom && ref) ref->isCanZoom = false;
    if (done) done();
  };
  return Helper::StartAction(owner, std::move(fire), std::move(met));
}

}  // namespace levelkit
