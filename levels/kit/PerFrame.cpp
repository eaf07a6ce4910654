#include "levels/kit/PerFrame.h"

#include "engine/scene/World.h"

namespace levelkit {

namespace {
// Shorter than any frame: the timer fires once a frame (it never bursts to catch up).
constexpr float kTick = 1e-4f;
}  // namespace

float PerFrame(float step) {
  eng::World* w = eng::World::Current();
  return w ? PerFrame(step, w->time().deltaTime) : 0.0f;
}

eng::Subscription EachFrame(eng::GameObject* owner, std::function<void()> fn) {
  return eng::Timer::Interval(owner, kTick, std::move(fn));
}

}  // namespace levelkit
