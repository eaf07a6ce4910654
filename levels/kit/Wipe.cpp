/*
 * Turns a held, moving pointer into counted wiping steps by casting rays through the 2D physics
 * world. Start builds a shared state and registers a per-frame tick that holds both that state and
 * the owner's world. A press sets the ray's origin, later movement tests the line from there to
 * the pointer, and matching hits build up time until a step is counted.
 */
#include "levels/kit/Wipe.h"

#include "engine/core/Math.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "levels/kit/PerFrame.h"

namespace levelkit {

struct Wipe::State {
  WipeOptions options;
  std::function<void(int)> onStep;
  std::function<void()> onDone;
  std::function<bool()> paused;
  eng::Vec2 press, last;
  float timer = 0;
  int steps = 0;
  bool done = false;

  bool WorldPointer(eng::World& w, eng::Vec2& out) const {
    eng::Camera* cam = eng::Camera::main(w);
    if (!cam) return false;
    out = cam->ScreenToWorldPoint(w.Get<eng::Input>().mousePosition()).xy();
    return true;
  }

  void Tick(eng::World& w) {
    if (done || (paused && paused())) return;
    const eng::Input& in = w.Get<eng::Input>();
    eng::Vec2 p;
    if (in.GetMouseButtonDown(0)) {
      if (WorldPointer(w, p)) press = last = p;
      // The press frame only sets the origin; casting starts with later movement.
      return;
    }
    if (!in.GetMouseButton(0) || !WorldPointer(w, p)) return;
    // A finger held still adds no time, even on top of the right collider.
    if (eng::Vec2::Distance(p, last) <= options.step) return;
    last = p;
    const float length = eng::Vec2::Distance(press, p);
    if (length <= 0) return;
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(press, p - press, length);
    // Only the first collider hit is looked at, so another object in front of the target blocks
    // the wipe.
    if (!hit || hit.collider->gameObject()->name() != options.name) return;
    timer += w.time().deltaTime;
    if (timer < options.secondsPerStep) return;
    // Any excess is dropped. With the default 0.2 s per step, a startTimer of 0.25 makes the first
    // matching hit count a step at once.
    timer = 0;
    ++steps;
    // Set before the callbacks, so during the last onStep the state already reads as done; onDone
    // follows it.
    done = steps >= options.steps;
    if (onStep) onStep(steps);
    if (done && onDone) onDone();
  }
};

Wipe Wipe::Start(eng::GameObject* owner, WipeOptions options, std::function<void(int)> onStep,
                 std::function<void()> onDone) {
  Wipe wipe;
  if (!owner) return wipe;
  wipe.state_ = std::make_shared<State>();
  // Read before options is moved away on the next line.
  wipe.state_->timer = options.startTimer;
  wipe.state_->options = std::move(options);
  wipe.state_->onStep = std::move(onStep);
  wipe.state_->onDone = std::move(onDone);
  eng::World* w = &owner->world();
  wipe.tick_ = EachFrame(owner, [s = wipe.state_, w] { s->Tick(*w); });
  return wipe;
}

void Wipe::SetPaused(std::function<bool()> paused) {
  if (state_) state_->paused = std::move(paused);
}

int Wipe::stepsDone() const { return state_ ? state_->steps : 0; }

bool Wipe::done() const { return state_ && state_->done; }

void Wipe::Stop() { tick_.Dispose(); }

}  // namespace levelkit
