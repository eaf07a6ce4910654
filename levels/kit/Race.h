#pragma once
// The finish of a race whose runners move a step every frame: a runner finishes on the frame its
// position reaches or passes the line, however long the step (levels 51, 80, 117, 177, 182).
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace levelkit {

// Between `before` and `after` the position reached the finish: x − finish was below zero and
// is now zero or above, or the mirror of that for a runner going the other way. A runner that
// stands on the line or beyond it before the step does not finish again.
constexpr bool Crossed(float before, float after, float finish) {
  const float b = before - finish, a = after - finish;
  return (b < 0 && a >= 0) || (b > 0 && a <= 0);
}

// Moves the runner's local x by `dx` (use PerFrame or speed × dt) and says whether that step
// crossed `finishX` (local x in the same parent). A missing runner neither moves nor finishes.
bool RunStep(eng::GameObject* runner, float dx, float finishX);

}  // namespace levelkit
