/*
 * Forwards calls on a Tween or Sequence handle to the core it shares with its copies, once the
 * core is known to be able to take them. Delay, loops and relative pass through Fresh, which
 * refuses them after the start; ease, pause and auto-kill are read while the tween runs, so they
 * can change at any time. Sequence methods get their core from seq() and hand it items with a
 * start time.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenCore.h"

namespace eng {

namespace {
// Silent for an empty or killed handle; only a live tween that has started earns the warning.
bool Fresh(detail::TweenCore* c, const char* what) {
  if (!c || c->killed) return false;
  if (c->started) {
    Debug::LogWarning(std::string("Tween: ") + what + " after the tween started is ignored");
    return false;
  }
  return true;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, 0, 0); }

// Not limited to fresh tweens: the ease is evaluated on every render, so a change shows from the
// next step.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (core_) core_->ease = EaseSpec{ease, overshootOrAmplitude, period, nullptr};
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  if (core_)
    core_->ease =
        EaseSpec{Ease::Custom, 0, 0, std::make_shared<const AnimationCurve>(std::move(curve))};
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Fresh(core_.get(), "SetDelay")) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (!Fresh(core_.get(), "SetLoops")) return *this;
  // A sequence's length is a finite sum of its items, so endless loops are cut to one here, as
  // SequenceCore::Add does.
  if (core_->nested && count < 0) {
    Debug::LogWarning("Tween: an endless tween in a sequence plays its loop once");
    count = 1;
  }
  // -5 becomes -1 (endless), 0 becomes 1, 3 stays 3.
  core_->loops = count < 0 ? -1 : std::max(1, count);
  core_->loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // From reads this flag when it is called, so SetRelative has to come first to affect it.
  if (Fresh(core_.get(), "SetRelative")) core_->relative = relative;
  return *this;
}

Tween& Tween::SetLink(GameObject* owner) {
  if (!core_ || core_->killed) return *this;
  core_->hasTarget = owner != nullptr;
  // Keeps the id, not the pointer, so a destroyed owner is noticed by lookup. Null unlinks, and
  // the tween then counts as having a live target.
  core_->target = owner ? owner->id() : ObjectId{};
  return *this;
}

namespace {
void ApplyFrom(detail::TweenCore* c, const detail::AnyValue* v) {
  if (!c || c->killed) return;
  std::string_view error;
  if (!c->SetFrom(v, error)) Debug::LogError(std::string("Tween: From: ") + std::string(error));
}
}  // namespace

Tween& Tween::From() {
  ApplyFrom(core_.get(), nullptr);
  return *this;
}
Tween& Tween::From(float value) {
  detail::AnyValue v = value;
  ApplyFrom(core_.get(), &v);
  return *this;
}
Tween& Tween::From(Vec2 value) {
  detail::AnyValue v = value;
  ApplyFrom(core_.get(), &v);
  return *this;
}
Tween& Tween::From(Vec3 value) {
  detail::AnyValue v = value;
  ApplyFrom(core_.get(), &v);
  return *this;
}
Tween& Tween::From(Color value) {
  detail::AnyValue v = value;
  ApplyFrom(core_.get(), &v);
  return *this;
}

// A killed core has already cleared its callbacks; storing a new one could bring back the
// ownership cycle with a handle it captures.
#define QV_TWEEN_CALLBACK(Name, field)                   \
  Tween& Tween::Name(std::function<void()> fn) {         \
    if (core_ && !core_->killed) core_->field = std::move(fn); \
    return *this;                                        \
  }
QV_TWEEN_CALLBACK(OnStart, onStart)
QV_TWEEN_CALLBACK(OnUpdate, onUpdate)
QV_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
QV_TWEEN_CALLBACK(OnComplete, onComplete)
QV_TWEEN_CALLBACK(OnKill, onKill)
#undef QV_TWEEN_CALLBACK

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

// Auto-kill has to happen here because the manager's update skips tweens that are already
// completed.
void Tween::Complete() {
  if (!core_ || core_->killed) return;
  core_->CompleteNow();
  // A nested tween is its sequence's to kill.
  if (core_->autoKill && core_->completed && !core_->nested) core_->Kill(false);
}

void Tween::Pause() {
  if (core_) core_->paused = true;
}

void Tween::Play() {
  if (core_) core_->paused = false;
}

// The delay runs again since elapsed returns to 0, but started stays true: OnStart and the capture
// of start values are not repeated.
void Tween::Restart() {
  if (!core_ || core_->killed) return;
  core_->Rewind();
  core_->paused = false;
}

bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused && !core_->completed; }
bool Tween::IsComplete() const { return core_ && core_->completed; }

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  if (!includeLoops) return core_->duration;
  if (core_->Endless()) return -1;
  // Leaves the delay out: 2 s with 3 loops gives 6, whatever the delay.
  return core_->duration * core_->loops;
}

float Tween::Elapsed() const {
  if (!core_) return 0;
  return static_cast<float>(std::max(0.0, core_->elapsed - core_->delay));
}

int Tween::CompletedLoops() const {
  if (!core_ || !core_->started) return 0;
  // An endless tween can complete with loops still -1 when its duration is 0; lastLoop is then 0
  // and the result 1.
  if (core_->completed) return core_->Endless() ? core_->lastLoop + 1 : core_->loops;
  // lastLoop is -1 after a rewind, hence the clamp.
  return std::max(0, core_->lastLoop);
}

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The downcast relies on the constructor accepting nothing but a SequenceCore.
detail::SequenceCore* Sequence::seq() const {
  return core_ && !core_->killed ? static_cast<detail::SequenceCore*>(core_.get()) : nullptr;
}

namespace {
void AddTo(detail::SequenceCore* s, double at, const std::shared_ptr<detail::TweenCore>& t) {
  if (!s) return;
  std::string_view error;
  if (!s->Add(at, t, error))
    Debug::LogError(std::string("Tween: Sequence: ") + std::string(error));
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
  // With the timeline at 2 s, a 1 s tween delayed by 0.5 s is placed at 2 and extends it to 3.5.
  if (auto* s = seq()) AddTo(s, s->duration, t.core_);
  return *this;
}
Sequence& Sequence::Join(const Tween& t) {
  // Only adding tweens moves lastAt, so intervals and callbacks in between don't affect where Join
  // lands; before the first tween it is 0.
  if (auto* s = seq()) AddTo(s, s->lastAt, t.core_);
  return *this;
}
Sequence& Sequence::Insert(float atTime, const Tween& t) {
  AddTo(seq(), atTime, t.core_);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = seq()) s->AppendInterval(seconds);
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = seq()) s->AddCallback(s->duration, std::move(fn));
  return *this;
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  // Time 0 still fires, as the timeline position starts at -1. Callbacks run only when passed
  // going forwards.
  if (auto* s = seq()) s->AddCallback(atTime, std::move(fn));
  return *this;
}

}  // namespace eng
