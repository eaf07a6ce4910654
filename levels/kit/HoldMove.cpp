/*
 * Turns two held arrows into a direction and steps an object along world x between optional
 * markers.
 */
#include "levels/kit/HoldMove.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "levels/kit/PerFrame.h"

namespace levelkit {

int HeldDirection(bool leftHeld, bool rightHeld) {
  return (rightHeld ? 1 : 0) - (leftHeld ? 1 : 0);
}

float StepAlongX(eng::GameObject* object, int direction, float stepPerFrame,
                 const eng::GameObject* left, const eng::GameObject* right) {
  if (!object) return 0;
  eng::Transform& t = object->transform();
  eng::Vec3 p = t.position();
  if (direction == 0) return p.x;
  p.x += PerFrame(stepPerFrame) * static_cast<float>(direction);
  // With the left marker at 3, a step from 3.05 to 2.95 ends at 3. The right bound is applied
  // last, so it wins if the markers are crossed.
  if (left) p.x = std::max(p.x, left->transform().position().x);
  if (right) p.x = std::min(p.x, right->transform().position().x);
  t.SetPosition(p);
  return p.x;
}

}  // namespace levelkit
