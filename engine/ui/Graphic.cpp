#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"

namespace eng {

void Graphic::Describe(Fields& f) {
  f.Field("color", color);
  f.Field("raycastTarget", raycastTarget);
}

Canvas* Graphic::canvas() const { return FindCanvas(gameObject()); }

bool Graphic::ContainsWorldPoint(Vec2 world) const {
  return RectContainsWorldPoint(transform(), world);
}

bool RectContainsWorldPoint(const Transform& t, Vec2 world) {
  const Affine& m = t.localToWorld();
  // A rectangle scaled to nothing (a popup at the start of its scale-in) takes no hits.
  if (std::fabs(m.Determinant()) < 1e-12f) return false;
  return t.rect().Contains(m.Inverse().Apply(world));
}

}  // namespace eng
