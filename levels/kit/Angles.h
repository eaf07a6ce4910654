#pragma once
// Angles read back in [0, 360), windows on the circle, and turning an object by dragging around
// its centre: for the riddles that turn a dial, a clock hand or a digit (levels 64, 81, 94, 235).
#include "engine/core/Event.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventData.h"

namespace eng {
class Transform;
}

namespace levelkit {

// The angle in [0, 360): -90 is 270, 360 is 0, 725 is 5.
float Normalize360(float deg);
// The transform's local z rotation in [0, 360), however it was set.
float AngleZ(const eng::Transform& t);
// `deg` lies on the arc from `from` to `to` going counter-clockwise, ends included; the arc may
// pass 0 (350 to 10). Every argument is normalised first, so -10 and 350 are the same.
bool InWindow(float deg, float from, float to);

// On a UI object: a drag turns it about its centre by the angle the finger sweeps around that
// centre (the object keeps its offset from the finger; it does not jump to point at it). The
// angle stays in [0, 360) and every change is announced with it. Registered for templates as
// "LevelKit_TurnByDrag" (settings: isCanTurn; event: onTurn(float)).
class TurnByDrag : public eng::Component,
                   public eng::IBeginDragHandler,
                   public eng::IDragHandler,
                   public eng::IEndDragHandler {
 public:
  const char* TypeName() const override { return "LevelKit_TurnByDrag"; }

  bool isCanTurn = true;
  bool isTurning = false;
  eng::Event<float> onTurn;  // the new angle

  void Describe(eng::Fields& f) override;
  void OnBeginDrag(eng::PointerEventData& d) override;
  void OnDrag(eng::PointerEventData& d) override;
  void OnEndDrag(eng::PointerEventData& d) override;

 private:
  // The finger's direction from the centre, in degrees; false when it is on the centre.
  bool FingerAngle(const eng::PointerEventData& d, float& out) const;
  float grabAngle_ = 0;   // the finger's direction when the drag began
  float startAngle_ = 0;  // the object's angle then
};

}  // namespace levelkit
