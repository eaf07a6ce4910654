/*
 * Fires callbacks when the world's scaled or unscaled clock reaches their due time. A timer's
 * state is shared by the manager's list and the Subscription copies, so either side can end it by
 * setting the disposed flag. OnPhase walks the list, fires what is due and finally drops the
 * disposed timers. One-shot and repeating timers both go through Add, where period 0 means once.
 */
#include "engine/time/Timers.h"

#include <algorithm>

namespace eng {

struct Subscription::State {
  ObjectId owner;
  bool hasOwner = false;
  bool unscaled = false;
  bool disposed = false;
  double due = 0;
  float period = 0;  // 0: once
  std::function<void()> fn;
};

void Subscription::Dispose() {
  if (state_) {
    state_->disposed = true;
    // Frees what the callback captured right away; the state itself stays in the list until the
    // next pass.
    state_->fn = nullptr;
  }
}

bool Subscription::active() const {
  if (!state_ || state_->disposed) return false;
  // A destroyed owner makes the timer inactive at once, even before a pass has noticed.
  return !state_->hasOwner || ObjectTable::Lookup(state_->owner) != nullptr;
}

TimerManager::TimerManager(World& world) : world_(world) { world_.AddSystem(Phase::Timers, this); }
TimerManager::~TimerManager() {
  DisposeAll();
  world_.RemoveSystem(this);
}

Subscription TimerManager::Add(GameObject* owner, float delay, float period,
                               std::function<void()> fn, bool unscaled) {
  auto s = std::make_shared<Subscription::State>();
  if (owner) {
    s->owner = owner->id();
    s->hasOwner = true;
  }
  s->unscaled = unscaled;
  const Time& t = world_.time();
  // A negative delay counts as zero, so the timer is due at the next pass.
  s->due = (unscaled ? t.unscaledTime : t.time) + std::max(0.0f, delay);
  s->period = period;
  s->fn = std::move(fn);
  timers_.push_back(s);
  return Subscription(s);
}

Subscription TimerManager::After(GameObject* owner, float seconds, std::function<void()> fn,
                                 bool unscaled) {
  return Add(owner, seconds, 0, std::move(fn), unscaled);
}

Subscription TimerManager::Every(GameObject* owner, float period, std::function<void()> fn,
                                 bool unscaled, float firstDelay) {
  // Zero would mean a one-shot timer, so it becomes a tiny period that fires once per pass.
  if (period <= 0) period = 1e-4f;
  return Add(owner, firstDelay < 0 ? period : firstDelay, period, std::move(fn), unscaled);
}

void TimerManager::DisposeAll() {
  for (auto& s : timers_) {
    s->disposed = true;
    s->fn = nullptr;
  }
  timers_.clear();
}

void TimerManager::OnPhase(Phase) {
  const Time& t = world_.time();
  size_t n = timers_.size();  // timers added by a callback wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    // A copy of the pointer, since a callback that adds timers may reallocate the list.
    auto s = timers_[i];
    if (s->disposed) continue;
    if (s->hasOwner && !ObjectTable::Lookup(s->owner)) {
      s->disposed = true;
      s->fn = nullptr;
      continue;
    }
    double now = s->unscaled ? t.unscaledTime : t.time;
    if (now + 1e-9 < s->due) continue;
    if (s->period > 0) {
      // Counting from the due time keeps the rhythm. With period 0.5 and due 1.0, firing at 1.2
      // sets 1.5; firing at 2.3 also gives 1.5, already past, so the next is 2.8.
      s->due += s->period;
      if (s->due <= now) s->due = now + s->period;  // skip missed ticks instead of bursting
    } else {
      // Set before the call, so a one-shot timer already reads as inactive inside its own
      // callback.
      s->disposed = true;
    }
    // Dispose clears s->fn; without this copy that would destroy the function while it runs.
    auto fn = s->fn;  // the callback may dispose its own timer
    if (s->period <= 0) s->fn = nullptr;
    if (fn) fn();
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [](const std::shared_ptr<Subscription::State>& s) { return s->disposed; }),
                timers_.end());
}

namespace Timer {
Subscription Once(GameObject* owner, float seconds, std::function<void()> fn, bool unscaled) {
  World* w = owner ? &owner->world() : World::Current();
  return w->Get<TimerManager>().After(owner, seconds, std::move(fn), unscaled);
}
Subscription Interval(GameObject* owner, float period, std::function<void()> fn, bool unscaled) {
  World* w = owner ? &owner->world() : World::Current();
  return w->Get<TimerManager>().Every(owner, period, std::move(fn), unscaled);
}
}  // namespace Timer

}  // namespace eng
