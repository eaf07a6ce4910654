/*
 * Keeps the running tweens of a world and steps them once per Tweens phase. Killing only marks a
 * core; the list is compacted at the end of OnPhase, so the other walks must skip killed entries.
 * They skip nested ones too, because a sequence drives and kills its own items.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/TweenCore.h"

namespace eng {

TweenManager::TweenManager(World& world) : world_(world) { world_.AddSystem(Phase::Tweens, this); }

TweenManager::~TweenManager() {
  // The world is going: its objects are gone, so no callback runs.
  for (auto& t : tweens_) t->Drop();
  // Handles may outlive the list; their cores are already marked killed, so they read as inactive.
  tweens_.clear();
  world_.RemoveSystem(this);
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
  core->createdFrame = world_.time().frameCount;
  tweens_.push_back(core);
  return Tween(std::move(core));
}

uint64_t TweenManager::NextSeed() {
  // Linear congruential step; the unsigned multiplication is meant to wrap modulo 2^64.
  seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
  return seed_;
}

int TweenManager::KillTweensOf(const GameObject* target, bool complete) {
  if (!target) return 0;
  ObjectId id = target->id();
  int n = 0;
  // Index loop: completing may run callbacks that add tweens.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // The copy keeps the core alive if a callback makes the list reallocate. Matching tweens added
    // meanwhile are reached and killed too.
    auto t = tweens_[i];
    if (t->killed || t->nested || !t->hasTarget || !(t->target == id)) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

// Paused tweens count, and so do completed ones kept alive with auto-kill off.
bool TweenManager::IsTweening(const GameObject* target) const {
  if (!target) return false;
  ObjectId id = target->id();
  for (auto& t : tweens_)
    if (!t->killed && !t->nested && t->hasTarget && t->target == id) return true;
  return false;
}

void TweenManager::KillAll(bool complete) {
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];
    if (t->killed || t->nested) continue;
    t->Kill(complete);
  }
}

size_t TweenManager::count() const {
  size_t n = 0;
  for (auto& t : tweens_)
    if (!t->killed && !t->nested) ++n;
  return n;
}

void TweenManager::OnPhase(Phase) {
  const Time& time = world_.time();
  size_t n = tweens_.size();  // tweens started by a callback take their first step next frame
  for (size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    auto keep = tweens_[i];  // a callback may kill it and add tweens (reallocating the list)
    if (t->killed || t->nested) continue;
    if (!t->TargetAlive()) {
      t->Drop();
      continue;
    }
    if (t->paused || t->completed || t->createdFrame == time.frameCount) continue;
    float dt = t->unscaled ? time.unscaledDeltaTime : time.deltaTime;
    // A time scale of 0 holds scaled tweens still, while unscaled ones go on.
    if (dt <= 0) continue;
    t->GotoTime(t->elapsed + dt);
    if (t->killed || !t->completed || !t->autoKill) continue;
    t->Kill(false);
  }
  // Nested tweens leave the list but live on, since their sequence's items share ownership.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<detail::TweenCore>& t) {
                                 return t->killed || t->nested;
                               }),
                tweens_.end());
}

}  // namespace eng
