/*
 * Turns a picture toward the drag until its angle enters the window, then latches and leaves it
 * alone.
 */
#include "levels/kit/PointTurn.h"

#include "engine/scene/Transform.h"
#include "levels/kit/Angles.h"
#include "toolkit/Helper.h"

namespace levelkit {

bool PointTurn::Update(eng::World& world, eng::Transform& picture) {
  pointer_.Update(world);
  // The touch ends with its press; otherwise a later drag begun elsewhere would turn the picture.
  if (!pointer_.held() || pointer_.releasedThisFrame()) touching_ = false;
  eng::Vec2 d;
  if (turned_ || !touching_ || !pointer_.Direction(d)) return false;
  Helper::LookAtToDirection({d.x, d.y, 0}, picture, speed_);
  turned_ = InWindow(AngleZ(picture), from_, to_);
  return turned_;
}

}  // namespace levelkit
