/*
 * Moves one value of an object, its position, rotation, scale or alpha, from a start to an end
 * over time. Play and Restart go through Prepare, which turns the config's strings into a kind and
 * a yoyo flag and fixes both end values. Update then feeds frame time to Advance, which works out
 * the pass and the progress within it; ApplyProgress eases that, blends the end values and hands
 * the result to Set. Frame time adds up only while the state is Playing.
 */
#include "engine/anim/TweenAnimation.h"

#include <cmath>

#include "engine/anim/AnimatedGraphic.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

// Dips below zero before it rises to 1: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, so
// the tween first backs away from its target.
float Back(float t) {
  constexpr float s = 1.70158f;
  return t * t * ((s + 1) * t - s);
}

// Ins of each family; Out and InOut are derived from them.
bool EaseIn(const std::string& family, float t, float& out) {
  if (family == "Sine")
    out = 1 - std::cos(t * kPi / 2);
  else if (family == "Quad")
    out = t * t;
  else if (family == "Cubic")
    out = t * t * t;
  else if (family == "Back")
    out = Back(t);
  else
    return false;
  return true;
}

}  // namespace

bool TweenAnimation::Ease(const std::string& name, float t, float& out) {
  t = Clamp01(t);
  if (name == "Linear") {
    out = t;
    return true;
  }
  float v = 0;
  // Tested before "In", which also matches these names and would leave "OutQuad" as an unknown
  // family.
  if (name.rfind("InOut", 0) == 0) {
    std::string fam = name.substr(5);
    // The second half mirrors the first: Quad at t = 0.75 gives v = 0.5 * 0.5 = 0.25 and a result
    // of 1 - 0.125 = 0.875.
    bool ok = t < 0.5f ? EaseIn(fam, t * 2, v) : EaseIn(fam, (1 - t) * 2, v);
    out = t < 0.5f ? v / 2 : 1 - v / 2;
    return ok;
  }
  if (name.rfind("Out", 0) == 0) {
    bool ok = EaseIn(name.substr(3), 1 - t, v);
    out = 1 - v;
    return ok;
  }
  if (name.rfind("In", 0) == 0) return EaseIn(name.substr(2), t, out);
  return false;
}

void TweenAnimation::Describe(Fields& f) {
  f.Field("animationType", config.animationType);
  f.Field("from", config.from);
  f.Field("to", config.to);
  f.Field("useFrom", config.useFrom);
  f.Field("isRelative", config.isRelative);
  f.Field("duration", config.duration);
  f.Field("delay", config.delay);
  f.Field("loops", config.loops);
  f.Field("loopType", config.loopType);
  f.Field("ease", config.ease);
  f.Field("autoPlay", config.autoPlay);
  f.Field("unscaledTime", config.unscaledTime);
  f.Method("Play", [this] { Play(); });
  f.Method("Restart", [this] { Restart(); });
  f.Method("Pause", [this] { Pause(); });
  f.Event("onComplete", onComplete);
}

void TweenAnimation::Start() {
  if (config.autoPlay && state_ == State::Idle) Play();
}

void TweenAnimation::Update() {
  const Time& t = world().time();
  Advance(config.unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

// After one success later calls return at once, so changes to the type, loop type or end values no
// longer count; ease, duration, delay and loops are still read live.
bool TweenAnimation::Prepare() {
  if (prepared_) return true;
  const std::string& type = config.animationType;
  if (type == "Move")
    kind_ = Kind::Move;
  else if (type == "WorldMove")
    kind_ = Kind::WorldMove;
  else if (type == "Rotate")
    kind_ = Kind::Rotate;
  else if (type == "Scale")
    kind_ = Kind::Scale;
  else if (type == "Fade")
    kind_ = Kind::Fade;
  else {
    Debug::LogError("TweenAnimation on '" + gameObject()->Path() + "': animationType '" + type +
                    "' is not Move, WorldMove, Rotate, Scale or Fade");
    return false;
  }
  float probe;
  if (!Ease(config.ease, 0.5f, probe)) {
    Debug::LogError("TweenAnimation on '" + gameObject()->Path() + "': unknown ease '" +
                    config.ease + "', using OutQuad");
    config.ease = "OutQuad";
  }
  if (config.loopType != "Restart" && config.loopType != "Yoyo") {
    Debug::LogError("TweenAnimation on '" + gameObject()->Path() + "': loopType '" +
                    config.loopType + "' is not Restart or Yoyo");
    config.loopType = "Restart";
  }
  yoyo_ = config.loopType == "Yoyo";
  // Needs kind_ from above, as Current reads the value of that kind. A start of (10, 50, 0) with a
  // relative `to` of (0, -300, 0) ends at (10, -250, 0).
  start_ = config.useFrom ? config.from : Current();
  end_ = config.isRelative ? start_ + config.to : config.to;
  prepared_ = true;
  return true;
}

Vec3 TweenAnimation::Current() const {
  Transform& t = transform();
  switch (kind_) {
    case Kind::Move:
      return t.localPosition();
    case Kind::WorldMove:
      return t.position();
    case Kind::Rotate:
      return t.localEulerAngles();
    case Kind::Scale:
      return t.localScale();
    case Kind::Fade:
      // The first animated graphic gives the start alpha, or 1 if there is none; Set writes to all
      // of them.
      for (auto& c : gameObject()->components())
        if (auto* g = dynamic_cast<IAnimatedGraphic*>(c.get()))
          return {g->GetAnimatedAlpha(), 0, 0};
      return {1, 0, 0};
  }
  return {};
}

void TweenAnimation::Set(Vec3 v) {
  Transform& t = transform();
  switch (kind_) {
    case Kind::Move:
      t.SetLocalPosition(v);
      break;
    case Kind::WorldMove:
      t.SetPosition(v);
      break;
    case Kind::Rotate:
      t.SetLocalEulerAngles(v);
      break;
    case Kind::Scale:
      t.SetLocalScale(v);
      break;
    case Kind::Fade: {
      GameObject* go = gameObject();
      for (size_t i = 0; i < go->components().size(); ++i)
        if (auto* g = dynamic_cast<IAnimatedGraphic*>(go->components()[i].get()))
          g->SetAnimatedAlpha(v.x);
      break;
    }
  }
}

void TweenAnimation::ApplyProgress(float p) {
  float e = p;
  Ease(config.ease, p, e);
  Set(Vec3::Lerp(start_, end_, e));
}

void TweenAnimation::Play() {
  if (state_ == State::Playing || state_ == State::Complete) return;
  if (!Prepare()) return;
  state_ = State::Playing;
  // Without a delay the first pose shows now and not at the next Update; a duration of zero
  // completes inside this call.
  if (elapsed_ == 0 && config.delay <= 0) Advance(0);
}

void TweenAnimation::Restart() {
  if (!Prepare()) return;
  elapsed_ = 0;
  state_ = State::Playing;
  ApplyProgress(0);
}

void TweenAnimation::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void TweenAnimation::Complete() {
  if (config.loops < 0 || !Prepare() || state_ == State::Complete) return;
  elapsed_ = config.delay + std::max(config.duration, 0.0f) * static_cast<float>(config.loops);
  // Advance acts only while Playing, so an idle or paused tween is switched to it first.
  state_ = State::Playing;
  Advance(0);
}

void TweenAnimation::Advance(float dt) {
  if (state_ != State::Playing) return;
  elapsed_ += dt;
  float t = elapsed_ - config.delay;
  if (t < 0) return;
  int loops = config.loops == 0 ? 1 : config.loops;
  float d = config.duration;
  // A duration of zero or less ends even an endless tween here, before the division by d below.
  if (d <= 0 || (loops > 0 && t >= d * static_cast<float>(loops))) {
    // The last pass ends where a yoyo's even pass would: back at the start.
    bool backwards = yoyo_ && loops > 0 && loops % 2 == 0;
    ApplyProgress(backwards ? 0.0f : 1.0f);
    // Set before the event, so a handler that calls Restart does not have its new state
    // overwritten.
    state_ = State::Complete;
    onComplete.Invoke();
    return;
  }
  // With d = 2 and t = 3.5, pass is 1 and p is 0.75; a yoyo runs odd passes backwards, giving
  // 0.25.
  int pass = static_cast<int>(t / d);
  float p = (t - static_cast<float>(pass) * d) / d;
  if (yoyo_ && pass % 2 == 1) p = 1 - p;
  ApplyProgress(p);
}

QV_REGISTER_COMPONENT(TweenAnimation);

}  // namespace eng
