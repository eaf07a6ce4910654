#pragma once
// A line drawn between two points by stretching an image (sprite "shape:line"): for the riddles
// that join two things with a string, a rope or a cable (levels 112, 218).
#include "engine/core/Math.h"
#include "engine/time/Timers.h"

namespace eng {
class GameObject;
}

namespace levelkit {

// Puts `line` between the world points a and b (x and y; its z stays): its centre at the
// midpoint, its width the distance, its z rotation the direction from a to b. Its height, the
// thickness, is left alone. Works under any parent; a missing line does nothing.
void PlaceLine(eng::GameObject* line, eng::Vec2 a, eng::Vec2 b);
// Between the world positions of two objects; nothing when one is missing.
void PlaceLine(eng::GameObject* line, const eng::GameObject* from, const eng::GameObject* to);
// Places it now and again every frame until `owner` goes (the line follows both ends).
eng::Subscription FollowLine(eng::GameObject* owner, eng::GameObject* line, eng::GameObject* from,
                             eng::GameObject* to);

}  // namespace levelkit
