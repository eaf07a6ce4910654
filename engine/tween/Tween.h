#pragma once
// Handles of running tweens and sequences. A handle is cheap to copy; copies share the tween,
// and letting every handle go does not stop it (the TweenManager keeps it running). Every call
// on a killed tween, or on an empty handle, does nothing.
//
// Callbacks: OnStart when the delay is over, OnUpdate after every step that set a value,
// OnStepComplete at the end of each loop, OnComplete when the last loop ends, OnKill when the
// tween is killed (by Kill, KillTweensOf, or itself after completing with auto-kill on). A tween
// whose target object was destroyed is dropped without any callback: the callbacks usually
// belong to that object.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace eng {

class GameObject;
class TweenManager;
namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

enum class LoopType : uint8_t {
  Restart,      // each loop starts over
  Yoyo,         // every other loop plays backwards
  Incremental,  // each loop continues from where the previous one ended
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Settings. Delay, loops, relative and From count only before the tween has started.
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(float seconds);
  // count -1 loops for ever; Incremental on a sequence plays like Restart.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // true: real time, unaffected by the world's time scale.
  Tween& SetUpdate(bool unscaled);
  // Off: a completed tween stays alive (at its end) until killed, and can Restart.
  Tween& SetAutoKill(bool autoKill);
  // The end value is an offset from the value at the start.
  Tween& SetRelative(bool relative = true);
  // Binds the tween to an object: it dies with it (tweens made with a target already are).
  Tween& SetLink(GameObject* owner);

  // Starts from the given value (set at once) and goes to the property's current value.
  // Without an argument the tween's end value becomes its start. A float is accepted for
  // vector tweens (all axes). With SetRelative before it, the value is an offset from now.
  Tween& From();
  Tween& From(float value);
  Tween& From(Vec2 value);
  Tween& From(Vec3 value);
  Tween& From(Color value);

  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Control.
  void Kill(bool complete = false);
  // Jumps to the end (an endless tween ends its current loop forwards) and runs OnComplete.
  void Complete();
  void Pause();
  void Play();
  // Back to the start values and playing again; needs auto-kill off once it has completed.
  void Restart();

  bool IsActive() const;    // not killed
  bool IsPlaying() const;   // active, not paused, not complete
  bool IsComplete() const;
  float Duration(bool includeLoops = true) const;  // -1 for an endless tween with loops
  float Elapsed() const;  // seconds played, delay excluded
  int CompletedLoops() const;
  explicit operator bool() const { return IsActive(); }

  detail::TweenCore* core() const { return core_.get(); }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
  friend class Sequence;
};

// A timeline of tweens and callbacks. The tweens it takes belong to it from then on: they
// play on its clock (their own SetUpdate and auto-kill no longer count) and die with it.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

  // At the end of the timeline.
  Sequence& Append(const Tween& t);
  // At the start time of the previously added tween.
  Sequence& Join(const Tween& t);
  Sequence& Insert(float atTime, const Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);

 private:
  detail::SequenceCore* seq() const;
};

}  // namespace eng
