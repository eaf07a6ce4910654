/*
 * Copies a target's rectangle into plain numbers and tests points or dropped objects against them.
 */
#include "levels/kit/DropZone.h"

#include "engine/scene/GameObject.h"

namespace levelkit {

DropZone DropZone::Of(const eng::GameObject* target) {
  if (!target) return {};
  const eng::Vec2 p = target->transform().localPosition().xy();
  // The local position is taken as the centre: x 100 and width 40 give 80 to 120.
  const eng::Vec2 half = target->transform().sizeDelta() * 0.5f;
  return {p.x - half.x, p.x + half.x, p.y - half.y, p.y + half.y, true};
}

bool DropZone::Contains(eng::Vec2 p) const {
  return valid && minX < p.x && p.x < maxX && minY < p.y && p.y < maxY;
}

bool DropZone::Holds(const eng::GameObject* dropped) const {
  return dropped && Contains(dropped->transform().localPosition().xy());
}

}  // namespace levelkit
