#pragma once
// Walking by held arrows: while the left or right arrow is held, an object steps along world x
// a little every frame, kept between two markers; for the claw and the monkeys (218, 219, 221).
namespace eng {
class GameObject;
}

namespace levelkit {

// -1 with only left held, 1 with only right, 0 with both or neither.
int HeldDirection(bool leftHeld, bool rightHeld);

// Moves `object` by `stepPerFrame` (written for 60 fps, scaled by the frame time) in world x
// towards `direction`, clamped between the world x of `left` and `right` (either missing: no
// bound on that side). Returns the new world x; nothing moves for direction 0 or no object.
float StepAlongX(eng::GameObject* object, int direction, float stepPerFrame,
                 const eng::GameObject* left, const eng::GameObject* right);

}  // namespace levelkit
