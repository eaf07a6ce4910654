/*
 * Samples the main pointer once per call and keeps its press point, latest point and held state
 * for others to query.
 */
#include "levels/kit/PointerTrack.h"

#include <cmath>

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace levelkit {

void PointerTrack::Update(eng::World& world) {
  eng::Input& in = world.Get<eng::Input>();
  eng::Camera* cam = eng::Camera::main(world);
  auto point = [&] {
    const eng::Vec3 s = in.mousePosition();
    return cam ? cam->ScreenToWorldPoint(s).xy() : s.xy();
  };
  pressed_ = in.GetMouseButtonDown(0);
  released_ = in.GetMouseButtonUp(0);
  if (pressed_) {
    down_ = now_ = point();
    held_ = true;
  }
  if (held_ && in.GetMouseButton(0)) now_ = point();
  // Comes last, so a press and lift seen in one update end as not held.
  if (released_) held_ = false;
}

bool PointerTrack::Direction(eng::Vec2& out) const {
  const eng::Vec2 d = now_ - down_;
  const float len = std::hypot(d.x, d.y);
  // Avoids dividing by zero; a drag of (3, 4) has length 5 and gives (0.6, 0.8).
  if (len <= 0) return false;
  out = {d.x / len, d.y / len};
  return true;
}

}  // namespace levelkit
