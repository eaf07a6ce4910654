#pragma once
// Per-frame constants written for 60 fps, scaled by the frame time, and a per-frame callback
// bound to the level; for the riddles that turn, move or steer a little every frame.
#include <functional>

#include "engine/time/Timers.h"

namespace eng {
class GameObject;
}

namespace levelkit {

// The frame rate a "per frame" step is written for.
constexpr float kStepFps = 60;

// `step` × dt × 60: a step of "0.01 per frame" moves 0.01 in a 1/60 s frame and twice that in
// a frame twice as long, so the level plays the same at any frame rate.
constexpr float PerFrame(float step, float dt) { return step * dt * kStepFps; }
// The same with the current world's (scaled) frame time; 0 without a world.
float PerFrame(float step);

// Calls fn once every frame, from the next world step on, until `owner` is destroyed or the
// subscription disposed. It runs on game time: it pauses while the time scale is 0.
eng::Subscription EachFrame(eng::GameObject* owner, std::function<void()> fn);

}  // namespace levelkit
