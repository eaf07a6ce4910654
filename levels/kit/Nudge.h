#pragma once
// A reaction to a move the riddle does not count: a tap on a decoy, a drop short of the goal.
// The object shakes as a wrong answer's does, without the buzz, the burst or the wrong counter,
// so the player sees the move was taken and that it was not it (levels 7, 9, 11, 12, 14).
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventData.h"

namespace levelkit {

// Shakes `go`; nothing once the level it belongs to has answered right.
void Nudge(eng::GameObject* go);

// On a decoy in a template: a tap on it nudges it. Registered as "LevelKit_Nudge". The object
// needs a graphic that takes the press (raycastTarget true).
class NudgeOnTap : public eng::Component, public eng::IPointerClickHandler {
 public:
  const char* TypeName() const override { return "LevelKit_Nudge"; }
  void OnPointerClick(eng::PointerEventData&) override { Nudge(gameObject()); }
};

}  // namespace levelkit
