#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace eng::detail {

double TweenCore::FullDuration() const {
  if (Endless()) return std::numeric_limits<double>::infinity();
  return delay + static_cast<double>(duration) * loops;
}

void TweenCore::ClearCallbacks() {
  // Callbacks often hold handles of their own tween; dropping them breaks the cycle.
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

void TweenCore::GotoTime(double time) {
  if (killed || !TargetAlive()) return;
  elapsed = std::max(0.0, time);
  if (time < delay) {  // a sequence passes negative times for items it has not reached
    // Only a sequence moves a started tween back before its delay.
    if (started && !atStart) Rewind();
    return;
  }
  if (!started) {
    started = true;
    Capture();
    if (onStart) onStart();
    if (killed || !TargetAlive()) return;
  }
  double pos = elapsed - delay;
  int loop = 0;
  float t = 1;
  bool done = duration <= 0 || (!Endless() && pos >= static_cast<double>(duration) * loops);
  if (done) {
    loop = Endless() ? std::max(lastLoop, 0) : loops - 1;
  } else {
    loop = static_cast<int>(pos / duration);
    t = static_cast<float>((pos - static_cast<double>(loop) * duration) / duration);
  }
  if (done && completed) return;
  if (lastLoop >= 0 && loop != lastLoop) {
    int from = lastLoop;
    lastLoop = loop;
    OnLoopChange(from, loop);
    // One call per loop passed, bounded so a huge step cannot stall the frame.
    for (int i = 0, n = std::min(std::abs(loop - from), 64); i < n && onStepComplete; ++i) {
      onStepComplete();
      if (killed || !TargetAlive()) return;
    }
  }
  lastLoop = loop;
  atStart = false;
  completed = done;
  Render(loop, t);
  if (onUpdate) onUpdate();
  if (!done || killed || !TargetAlive()) return;
  if (onStepComplete) onStepComplete();
  if (killed || !TargetAlive()) return;
  if (onComplete) onComplete();
}

void TweenCore::CompleteNow() {
  if (killed || completed) return;
  if (Endless()) {
    // Finish the loop under way, forwards.
    int loop = std::max(lastLoop, 0);
    if (loopType == LoopType::Yoyo && (loop & 1)) ++loop;
    loops = loop + 1;
  }
  GotoTime(FullDuration());
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (complete && TargetAlive()) CompleteNow();
  if (killed) return;  // OnComplete killed it already
  killed = true;
  auto fn = std::move(onKill);
  ClearCallbacks();
  Released();
  if (fn && TargetAlive()) fn();
}

void TweenCore::Drop() {
  killed = true;
  ClearCallbacks();
  Released();
}

void TweenCore::Rewind() {
  if (started && TargetAlive()) Render(0, 0);
  atStart = true;
  completed = false;
  lastLoop = -1;
  elapsed = 0;
}

// Punch: half swings of a sine whose height falls linearly to zero; every other half swing
// goes the opposite way, scaled by the elasticity.
Vec3 PunchTween::Offset(float p) const {
  float x = p * halfSwings;
  int k = std::min(static_cast<int>(x), halfSwings - 1);
  float f = x - k;
  float side = (k & 1) ? -elasticity : 1.0f;
  return punch * (side * (1 - p) * std::sin(kPi * f));
}

namespace {
// splitmix64: small, and the same sequence on every platform.
uint64_t NextRandom(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
float Random01(uint64_t& state) { return (NextRandom(state) >> 40) * (1.0f / 16777216.0f); }
}  // namespace

void ShakeTween::Capture() {
  OffsetTween::Capture();
  int steps = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
  uint64_t rng = seed;
  points_.assign(steps + 1, Vec3{});
  float angle = Random01(rng) * 360.0f;
  for (int i = 1; i < steps; ++i) {
    // Each step heads roughly back the other way; randomness widens the spread.
    if (i > 1) angle += 180.0f + (Random01(rng) * 2 - 1) * randomness;
    float fade = fadeOut ? 1.0f - static_cast<float>(i) / steps : 1.0f;
    float a = angle * kDeg2Rad;
    if (rotation)
      points_[i] = {0, 0, strength.z * std::cos(a) * fade};
    else
      points_[i] = {strength.x * std::cos(a) * fade, strength.y * std::sin(a) * fade, 0};
  }
}

Vec3 ShakeTween::Offset(float p) const {
  if (points_.size() < 2) return {};
  float x = p * static_cast<float>(points_.size() - 1);
  size_t i = std::min(static_cast<size_t>(x), points_.size() - 2);
  return Vec3::Lerp(points_[i], points_[i + 1], x - static_cast<float>(i));
}

bool SequenceCore::Add(double at, const std::shared_ptr<TweenCore>& t, std::string_view& error) {
  if (!t || t->killed) {
    error = "the tween is not active";
    return false;
  }
  if (t.get() == this || t->nested || t->started) {
    error = "the tween already plays (in a sequence or on its own)";
    return false;
  }
  if (started) {
    error = "the sequence has started";
    return false;
  }
  if (t->Endless()) {
    Debug::LogWarning("Tween: an endless tween in a sequence plays its loop once");
    t->loops = 1;
  }
  at = std::max(0.0, at);
  t->nested = true;
  Item item{at, t, nullptr};
  auto it = std::upper_bound(items_.begin(), items_.end(), at,
                             [](double v, const Item& i) { return v < i.at; });
  items_.insert(it, std::move(item));
  lastAt = at;
  ExtendTo(at + t->FullDuration());
  return true;
}

void SequenceCore::AddCallback(double at, std::function<void()> fn) {
  at = std::max(0.0, at);
  auto it = std::upper_bound(items_.begin(), items_.end(), at,
                             [](double v, const Item& i) { return v < i.at; });
  items_.insert(it, Item{at, nullptr, std::move(fn)});
  ExtendTo(at);
}

void SequenceCore::Seek(double local) {
  local = std::clamp(local, 0.0, static_cast<double>(duration));
  double prev = pos_;
  pos_ = local;
  // Later items are shown last going forwards and first going back, so the item that covers a
  // property at this time has the final word.
  if (local >= prev) {
    for (size_t i = 0; i < items_.size() && !killed; ++i) {
      Item& it = items_[i];
      if (it.tween) {
        if (local - it.at >= 0 || it.tween->started) it.tween->GotoTime(local - it.at);
      } else if (it.callback && prev < it.at && it.at <= local) {
        auto fn = it.callback;  // the callback may kill the sequence
        fn();
      }
    }
  } else {
    for (size_t i = items_.size(); i-- > 0 && !killed;) {
      Item& it = items_[i];
      if (it.tween && it.tween->started) it.tween->GotoTime(local - it.at);
    }
  }
}

void SequenceCore::Render(int loop, float t) {
  Seek(Progress(loop, t) * static_cast<double>(duration));
}

void SequenceCore::OnLoopChange(int oldLoop, int newLoop) {
  // Finish the old loop (so its callbacks run), then start the new one from its beginning.
  bool oldBackwards = loopType == LoopType::Yoyo && (oldLoop & 1);
  Seek(oldBackwards ? 0.0 : duration);
  if (killed || loopType == LoopType::Yoyo) return;
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i].tween) items_[i].tween->Rewind();
  pos_ = -1;
  (void)newLoop;
}

void SequenceCore::Rewind() {
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i].tween) items_[i].tween->Rewind();
  pos_ = -1;
  atStart = true;
  completed = false;
  lastLoop = -1;
  elapsed = 0;
}

// The items die with their sequence, without callbacks of their own.
void SequenceCore::Released() {
  for (Item& it : items_) {
    if (it.tween) it.tween->Drop();
    it.callback = nullptr;
  }
  items_.clear();
}

}  // namespace eng::detail
