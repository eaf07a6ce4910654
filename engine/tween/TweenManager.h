#pragma once
// The world's tweens, advanced in the Tweens phase (after routines, before timers), each on
// game time or on real time. Tweens bound to a target object die with it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

namespace eng {

class TweenManager : public WorldSystem {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Starts playing a new tween; it takes its first step in the next frame's Tweens phase.
  Tween Add(std::shared_ptr<detail::TweenCore> core);

  // Kills the tweens whose target is `target` (tweens inside sequences belong to their
  // sequence and are left alone). Returns how many.
  int KillTweensOf(const GameObject* target, bool complete = false);
  bool IsTweening(const GameObject* target) const;
  void KillAll(bool complete = false);
  // Active tweens, sequences counting once.
  size_t count() const;

  // Ease of tweens made from now on (sequences, punches and shakes start Linear).
  Ease defaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease e) { defaultEase_ = e; }
  // Shakes draw their directions from this seed, so a run replays the same shakes.
  void SetRandomSeed(uint64_t seed) { seed_ = seed; }
  uint64_t NextSeed();

  World& world() const { return world_; }
  void OnPhase(Phase phase) override;

 private:
  World& world_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  Ease defaultEase_ = Ease::OutQuad;
  uint64_t seed_ = 0x51a3c0ffee;
};

}  // namespace eng
