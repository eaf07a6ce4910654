#pragma once
// One-shot and repeating timers bound to an owner object: they stop when it is destroyed (not
// when it is merely hidden), or when their subscription is disposed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/World.h"

namespace eng {

class TimerManager;

// Disposable handle of a timer. Copies share the timer; letting it go does not stop it.
class Subscription {
 public:
  Subscription() = default;
  void Dispose();
  bool active() const;
  explicit operator bool() const { return active(); }

 private:
  friend class TimerManager;
  struct State;
  explicit Subscription(std::shared_ptr<State> s) : state_(std::move(s)) {}
  std::shared_ptr<State> state_;
};

class TimerManager : public WorldSystem {
 public:
  explicit TimerManager(World& world);
  ~TimerManager() override;

  // Calls fn once, `seconds` of game time (or real time) from now.
  Subscription After(GameObject* owner, float seconds, std::function<void()> fn,
                     bool unscaled = false);
  // Calls fn every `period` seconds; the first call comes after `firstDelay` (default: one
  // period). A long frame fires it at most once per frame.
  Subscription Every(GameObject* owner, float period, std::function<void()> fn,
                     bool unscaled = false, float firstDelay = -1);
  void DisposeAll();
  size_t count() const { return timers_.size(); }

  void OnPhase(Phase phase) override;

 private:
  Subscription Add(GameObject* owner, float delay, float period, std::function<void()> fn,
                   bool unscaled);
  World& world_;
  std::vector<std::shared_ptr<Subscription::State>> timers_;
};

// Shorthands on the owner's world.
namespace Timer {
Subscription Once(GameObject* owner, float seconds, std::function<void()> fn,
                  bool unscaled = false);
Subscription Interval(GameObject* owner, float period, std::function<void()> fn,
                      bool unscaled = false);
}  // namespace Timer

}  // namespace eng
