#pragma once
// The main pointer in world units, read once a frame: where it went down and where it is now,
// for the riddles that turn a hand or a digit along the drag from the press point (levels 64,
// 81, 94), which read the raw pointer rather than a drag on one object.
#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace levelkit {

class PointerTrack {
 public:
  // Reads this frame's pointer 0 from the world's input through its main camera: a press sets
  // `down` (and `now`), a held pointer moves `now`, a lift clears `held`. Without a camera the
  // points are in canvas units.
  void Update(eng::World& world);

  bool held() const { return held_; }
  bool pressedThisFrame() const { return pressed_; }
  bool releasedThisFrame() const { return released_; }
  eng::Vec2 down() const { return down_; }
  eng::Vec2 now() const { return now_; }
  // `now` − `down` scaled to length 1; false (and nothing written) while they are the same point.
  bool Direction(eng::Vec2& out) const;

 private:
  eng::Vec2 down_, now_;
  bool held_ = false, pressed_ = false, released_ = false;
};

}  // namespace levelkit
