#pragma once
// Turning a picture to point along the drag from where the finger went down, as the 9 that
// becomes a 6 (levels 235, 237): only a press that began on the picture turns it, and it counts
// as turned, once, when its angle comes into a window.
#include "levels/kit/PointerTrack.h"

namespace eng {
class Transform;
class World;
}  // namespace eng

namespace levelkit {

class PointTurn {
 public:
  // The window is the counter-clockwise arc `from`..`to` in degrees, ends included; `speed` is
  // the look-at speed (at 500 the picture follows the finger at once).
  PointTurn(float from, float to, float speed = 500) : from_(from), to_(to), speed_(speed) {}

  // The pointer went down on the picture (its event trigger's pointer down).
  void Touch() { touching_ = true; }
  // Once a frame: while the press that began on the picture is held away from its press point,
  // the picture turns towards that direction. True on the frame it first lies in the window;
  // after that it no longer turns.
  bool Update(eng::World& world, eng::Transform& picture);

  bool touching() const { return touching_; }
  bool turned() const { return turned_; }

 private:
  PointerTrack pointer_;
  float from_, to_, speed_;
  bool touching_ = false, turned_ = false;
};

}  // namespace levelkit
