/*
 * Maps screen pixels into a rectangle's world and local frames. The conversions all go through
 * ScreenToCanvasWorld, which picks the mapping by whether a camera is given, and the local ones
 * then apply the inverse of the rectangle's own transform.
 */
#include "engine/ui/RectUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace eng {

// All four corners are mapped because rotation can make any of them the extreme: a 2 by 1
// rectangle at the origin turned 90 degrees counterclockwise gives {-1, 0, 1, 2}.
Rect MappedBounds(const Affine& m, const Rect& r) {
  Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
               m.Apply({r.x + r.w, r.y})};
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 ScreenToCanvasWorld(const Transform& rect, Vec2 screen, const Camera* cam) {
  if (cam) return cam->ScreenToWorldPoint(Vec3{screen, 0}).xy();
  GameObject* go = rect.gameObject();
  Vec2 design = go->world().Get<Input>().ScreenToCanvas(screen);
  if (Canvas* c = FindCanvas(go)) return c->rootCanvas()->transform().TransformPoint(design);
  return design * 0.01f;  // no canvas: the default view of the main camera
}

bool ScreenPointToLocalPointInRectangle(const Transform& rect, Vec2 screen, const Camera* cam,
                                        Vec2& local) {
  const Affine& m = rect.localToWorld();
  // A map this close to flat has no usable inverse.
  if (std::fabs(m.Determinant()) < 1e-12f) return false;
  local = m.Inverse().Apply(ScreenToCanvasWorld(rect, screen, cam));
  return true;
}

bool ScreenPointToWorldPointInRectangle(const Transform& rect, Vec2 screen, const Camera* cam,
                                        Vec3& world) {
  const Affine& m = rect.localToWorld();
  if (std::fabs(m.Determinant()) < 1e-12f) return false;
  // The depth is the rectangle's own z, not one found along a ray.
  world = Vec3{ScreenToCanvasWorld(rect, screen, cam), rect.position().z};
  return true;
}

bool RectangleContainsScreenPoint(const Transform& rect, Vec2 screen, const Camera* cam) {
  Vec2 local;
  // The order matters: the local point is set only when the conversion succeeds.
  return ScreenPointToLocalPointInRectangle(rect, screen, cam, local) &&
         rect.rect().Contains(local);
}

}  // namespace eng
