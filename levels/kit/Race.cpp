/*
 * Steps a runner along local x and tests the whole span: from 9 by 3 past a finish at 10 counts.
 */
#include "levels/kit/Race.h"

#include "engine/scene/GameObject.h"

namespace levelkit {

bool RunStep(eng::GameObject* runner, float dx, float finishX) {
  if (!runner) return false;
  eng::Transform& t = runner->transform();
  eng::Vec3 p = t.localPosition();
  const float before = p.x;
  p.x += dx;
  t.SetLocalPosition(p);
  return Crossed(before, p.x, finishX);
}

}  // namespace levelkit
