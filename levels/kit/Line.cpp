/*
 * Stretches an image between two world points by setting its centre, width and rotation, once or
 * on each frame.
 */
#include "levels/kit/Line.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "levels/kit/PerFrame.h"

namespace levelkit {

void PlaceLine(eng::GameObject* line, eng::Vec2 a, eng::Vec2 b) {
  if (!line) return;
  eng::Transform& t = line->transform();
  // In the parent's space the local position, width and rotation are what the line needs.
  if (eng::Transform* p = t.parent()) {
    // Converted before measuring, because the parent's scale changes lengths: under a scale of 2,
    // ends 10 world units apart need a width of 5.
    a = p->InverseTransformPoint(a);
    b = p->InverseTransformPoint(b);
  }
  const eng::Vec2 d = b - a;
  t.SetLocalPosition(eng::Vec3{(a + b) * 0.5f, t.localPosition().z});
  t.SetSizeDelta({std::sqrt(d.x * d.x + d.y * d.y), t.sizeDelta().y});
  // From (0,0) to (3,4) the centre is (1.5,2), the width 5 and the angle about 53 degrees. atan2
  // also copes with vertical lines, where d.x is 0.
  t.SetLocalRotationZ(std::atan2(d.y, d.x) * eng::kRad2Deg);
}

void PlaceLine(eng::GameObject* line, const eng::GameObject* from, const eng::GameObject* to) {
  if (!from || !to) return;
  PlaceLine(line, from->transform().position().xy(), to->transform().position().xy());
}

eng::Subscription FollowLine(eng::GameObject* owner, eng::GameObject* line, eng::GameObject* from,
                             eng::GameObject* to) {
  eng::Ref<eng::GameObject> l(line), a(from), b(to);
  PlaceLine(line, from, to);
  return EachFrame(owner, [l, a, b] { PlaceLine(l.get(), a.get(), b.get()); });
}

}  // namespace levelkit
