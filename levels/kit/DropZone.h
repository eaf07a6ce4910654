#pragma once
// A drop zone: the rectangle of a target, fixed when it is taken, that accepts a dropped object
// whose centre lies strictly inside it; for the riddles that put things into a box, onto a pan
// or a plate (levels 17, 21, 22, 37, 154, 161).
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace levelkit {

// In the local units of the target's parent (the dragged objects are its siblings): the
// target's local position ± half its rectangle. Taken once, usually when the level starts;
// moving the target later does not move the zone.
struct DropZone {
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool valid = false;  // taken from an object; an empty zone holds nothing

  static DropZone Of(const eng::GameObject* target);
  // min < x < max on both axes: a centre on the edge is outside.
  bool Contains(eng::Vec2 localPoint) const;
  // The object's local position lies inside (a missing object does not).
  bool Holds(const eng::GameObject* dropped) const;
};

}  // namespace levelkit
