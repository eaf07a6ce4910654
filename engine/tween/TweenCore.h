#pragma once
// The state behind Tween handles. Engine-internal: game code uses Tween, Sequence and the
// Tweens:: helpers.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace eng::detail {

using AnyValue = std::variant<float, Vec2, Vec3, Color>;

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  ObjectId target;
  bool hasTarget = false;
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  EaseSpec ease;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;

  // State.
  bool paused = false;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool nested = false;  // owned by a sequence
  bool atStart = true;  // shows its start values (before the delay ends, or rewound)
  double elapsed = 0;   // play-head time, delay included
  int lastLoop = -1;
  uint64_t createdFrame = 0;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  bool TargetAlive() const { return !hasTarget || ObjectTable::Lookup(target) != nullptr; }
  bool Endless() const { return loops < 0; }
  // Delay plus every loop; infinity for an endless tween.
  double FullDuration() const;

  // Puts the play head at `time` (delay included), firing the callbacks passed on the way.
  void GotoTime(double time);
  // Ends all loops now and runs OnComplete (an endless tween ends its current loop).
  void CompleteNow();
  // Kills with OnKill.
  void Kill(bool complete);
  // Dropped because its target died: no callbacks.
  void Drop();
  // Back to the start values, as before the first step (start values stay captured).
  virtual void Rewind();
  // After a kill or drop: let go of what the tween owns.
  virtual void Released() {}

  virtual bool SetFrom(const AnyValue* value, std::string_view& error) {
    (void)value;
    error = "this tween has no value to start from";
    return false;
  }

 protected:
  // Reads the start values when the delay is over.
  virtual void Capture() {}
  // Shows loop `loop` at normalised time t (0..1, before yoyo and ease).
  virtual void Render(int loop, float t) = 0;
  virtual void OnLoopChange(int oldLoop, int newLoop) {
    (void)oldLoop;
    (void)newLoop;
  }
  // Eased progress of loop `loop` at t, with yoyo legs mirrored.
  float Progress(int loop, float t) const {
    if (loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    return ease(t);
  }
  void ClearCallbacks();
};

// Arithmetic the value tweens need on every value type.
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Mul(float a, float s) { return a * s; }
inline Vec2 Mul(Vec2 a, float s) { return a * s; }
inline Vec3 Mul(Vec3 a, float s) { return a * s; }
inline Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// start + (end - start) * progress, through a getter and a setter.
template <class T>
class ValueTween : public TweenCore {
 public:
  std::function<T()> get;
  std::function<void(const T&)> set;
  T start{}, end{}, endArg{}, change{};
  bool hasFrom = false;
  bool shortestAngle = false;  // float angles in degrees turn the short way round

  bool SetFrom(const AnyValue* value, std::string_view& error) override {
    if (started) {
      error = "From after the tween started";
      return false;
    }
    if (!TargetAlive()) return true;
    T now = get();
    T from{};
    if (!value) {
      from = endArg;
    } else if (!Convert(*value, now, from)) {
      error = "From value of another type than the tween's";
      return false;
    }
    start = relative ? Add(now, from) : from;
    end = now;
    hasFrom = true;
    set(start);
    return true;
  }

 protected:
  static bool Convert(const AnyValue& v, const T& now, T& out) {
    (void)now;
    if (auto* p = std::get_if<T>(&v)) {
      out = *p;
      return true;
    }
    if constexpr (std::is_same_v<T, Vec3>) {
      if (auto* f = std::get_if<float>(&v)) return out = Vec3{*f, *f, *f}, true;
      if (auto* p = std::get_if<Vec2>(&v)) return out = Vec3{*p, now.z}, true;
    } else if constexpr (std::is_same_v<T, Vec2>) {
      if (auto* f = std::get_if<float>(&v)) return out = Vec2{*f, *f}, true;
    }
    return false;
  }
  void Capture() override {
    if (!hasFrom) {
      start = get();
      end = relative ? Add(start, endArg) : endArg;
    }
    change = Sub(end, start);
    if constexpr (std::is_same_v<T, float>) {
      if (shortestAngle) {
        change = std::remainder(change, 360.0f);
        if (change == -180.0f) change = 180.0f;
      }
    }
  }
  void Render(int loop, float t) override {
    float p = Progress(loop, t);
    T base = start;
    if (loopType == LoopType::Incremental && loop > 0) base = Add(start, Mul(change, float(loop)));
    if (p == 1 && (loop == 0 || loopType != LoopType::Incremental)) {
      set(end);  // exact target, and the requested angle rather than an equivalent one
    } else if (p == 0) {
      set(base);
    } else {
      set(Add(base, Mul(change, p)));
    }
  }
};

// Moves a Vec3 property away from where it was and back again (punch, shake).
class OffsetTween : public TweenCore {
 public:
  std::function<Vec3()> get;
  std::function<void(const Vec3&)> set;
  Vec3 base{};

 protected:
  virtual Vec3 Offset(float p) const = 0;
  void Capture() override { base = get(); }
  void Render(int loop, float t) override {
    float p = Progress(loop, t);
    set(p <= 0 || p >= 1 ? base : base + Offset(p));
  }
};

class PunchTween : public OffsetTween {
 public:
  Vec3 punch{};
  int halfSwings = 1;
  float elasticity = 1;

 protected:
  Vec3 Offset(float p) const override;
};

class ShakeTween : public OffsetTween {
 public:
  Vec3 strength{};
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;
  bool rotation = false;  // shakes z only
  uint64_t seed = 0;

 protected:
  void Capture() override;
  Vec3 Offset(float p) const override;

 private:
  std::vector<Vec3> points_;  // offsets at equal time steps, first and last zero
};

class SequenceCore : public TweenCore {
 public:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
  };
  SequenceCore() { ease.ease = Ease::Linear; }

  bool Add(double at, const std::shared_ptr<TweenCore>& t, std::string_view& error);
  void AddCallback(double at, std::function<void()> fn);
  void AppendInterval(double seconds) { ExtendTo(duration + std::max(0.0, seconds)); }
  double lastAt = 0;

  void Rewind() override;
  void Released() override;

 protected:
  void Render(int loop, float t) override;
  void OnLoopChange(int oldLoop, int newLoop) override;

 private:
  void ExtendTo(double end) {
    if (end > duration) duration = static_cast<float>(end);
  }
  void Seek(double local);
  std::vector<Item> items_;  // by start time, then as added
  double pos_ = -1;          // timeline position shown; below 0 before anything
};

}  // namespace eng::detail
