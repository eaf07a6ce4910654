/*
 * Builds tween cores from a target, accessors and settings, and hands them to the TweenManager of
 * the target's world, or of the current world when there is no target. Value tweens go through
 * Start, punches and shakes through StartOffset; both call Bind before Add, so the manager
 * receives a finished core. The property functions mostly just supply a getter and a setter. When
 * no world or no required target is found, creation logs an error and returns an empty handle.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenCore.h"

namespace eng::Tweens {

namespace {

TweenManager* ManagerFor(GameObject* go) {
  World* w = go ? &go->world() : World::Current();
  if (!w) {
    Debug::LogError("Tween: no world to play in (no target and no current world)");
    return nullptr;
  }
  return &w->Get<TweenManager>();
}

// A negative duration becomes 0. The target is held by id, not by pointer; with a null go the core
// stays untargeted.
void Bind(detail::TweenCore& c, GameObject* go, float duration, Ease ease) {
  c.duration = std::max(0.0f, duration);
  c.ease.ease = ease;
  if (go) {
    c.hasTarget = true;
    c.target = go->id();
  }
}

// Reads the default ease once, so a later SetDefaultEase leaves this tween alone. A null go is
// accepted and means an unowned tween in the current world.
template <class T>
Tween Start(GameObject* go, float duration, std::function<T()> get,
            std::function<void(const T&)> set, T end, bool shortestAngle = false) {
  TweenManager* m = ManagerFor(go);
  if (!m) return {};
  auto c = std::make_shared<detail::ValueTween<T>>();
  Bind(*c, go, duration, m->defaultEase());
  c->get = std::move(get);
  c->set = std::move(set);
  c->endArg = end;
  c->shortestAngle = shortestAngle;
  return m->Add(std::move(c));
}

// A transform tween: null targets make an inert handle, as there is nothing to move.
template <class T, class Get, class Set>
Tween OnTransform(GameObject* go, float duration, T end, Get get, Set set,
                  bool shortestAngle = false) {
  if (!go) {
    Debug::LogError("Tween: no target object");
    return {};
  }
  // The accessors hold this raw pointer for as long as the tween runs, so they depend on the tween
  // ending with go, to which Start binds it.
  Transform* tr = &go->transform();
  return Start<T>(
      go, duration, [tr, get] { return get(*tr); },
      [tr, set](const T& v) { set(*tr, v); }, end, shortestAngle);
}

// Counterpart of Start for cores whose own settings the caller has already filled. They get no end
// value here, begin Linear rather than with the manager's default ease, and need an object: a null
// go does not fall back to the current world.
template <class C>
Tween StartOffset(GameObject* go, float duration, std::shared_ptr<C> c,
                  Vec3 (*get)(const Transform&), void (*set)(Transform&, const Vec3&)) {
  TweenManager* m = go ? ManagerFor(go) : nullptr;
  if (!m) {
    Debug::LogError("Tween: no target object");
    return {};
  }
  Bind(*c, go, duration, Ease::Linear);
  Transform* tr = &go->transform();
  c->get = [tr, get] { return get(*tr); };
  c->set = [tr, set](const Vec3& v) { set(*tr, v); };
  return m->Add(std::move(c));
}

Vec3 GetLocalPos(const Transform& t) { return t.localPosition(); }
void SetLocalPos(Transform& t, const Vec3& v) { t.SetLocalPosition(v); }
Vec3 GetScale(const Transform& t) { return t.localScale(); }
void SetScale(Transform& t, const Vec3& v) { t.SetLocalScale(v); }
Vec3 GetEuler(const Transform& t) { return t.localEulerAngles(); }
void SetEuler(Transform& t, const Vec3& v) { t.SetLocalEulerAngles(v); }

Tween Punch(GameObject* go, Vec3 punch, float duration, int vibrato, float elasticity,
            Vec3 (*get)(const Transform&), void (*set)(Transform&, const Vec3&)) {
  auto c = std::make_shared<detail::PunchTween>();
  c->punch = punch;
  // At 10 half swings per second, 0.3 s gives 3. Over 0.02 s the product 0.2 rounds to 0 and is
  // raised to 1, so there is at least one swing.
  c->halfSwings = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
  c->elasticity = Clamp01(elasticity);
  return StartOffset(go, duration, std::move(c), get, set);
}

Tween Shake(GameObject* go, float duration, Vec3 strength, int vibrato, float randomness,
            bool fadeOut, bool rotation) {
  auto c = std::make_shared<detail::ShakeTween>();
  c->strength = strength;
  c->vibrato = std::max(1, vibrato);
  c->randomness = Clamp(randomness, 0, 180);
  c->fadeOut = fadeOut;
  c->rotation = rotation;
  // The seed comes from the target's world, so none is drawn for a null go; StartOffset then logs
  // the error.
  if (go) c->seed = go->world().Get<TweenManager>().NextSeed();
  return rotation ? StartOffset(go, duration, std::move(c), GetEuler, SetEuler)
                  : StartOffset(go, duration, std::move(c), GetLocalPos, SetLocalPos);
}

}  // namespace

Tween Move(GameObject* go, Vec3 to, float duration) {
  return OnTransform(
      go, duration, to, [](const Transform& t) { return t.position(); },
      [](Transform& t, const Vec3& v) { t.SetPosition(v); });
}
Tween MoveX(GameObject* go, float to, float duration) {
  return OnTransform(
      go, duration, to, [](const Transform& t) { return t.position().x; },
      [](Transform& t, float v) {
        // The position is read again at each step and only x is replaced, so a MoveY can run
        // alongside and a y or z set meanwhile is kept.
        Vec3 p = t.position();
        t.SetPosition(Vec3{v, p.y, p.z});
      });
}
Tween MoveY(GameObject* go, float to, float duration) {
  return OnTransform(
      go, duration, to, [](const Transform& t) { return t.position().y; },
      [](Transform& t, float v) {
        Vec3 p = t.position();
        t.SetPosition(Vec3{p.x, v, p.z});
      });
}
Tween LocalMove(GameObject* go, Vec3 to, float duration) {
  return OnTransform(go, duration, to, GetLocalPos, SetLocalPos);
}
Tween LocalMoveX(GameObject* go, float to, float duration) {
  return OnTransform(
      go, duration, to, [](const Transform& t) { return t.localPosition().x; },
      [](Transform& t, float v) {
        Vec3 p = t.localPosition();
        t.SetLocalPosition(Vec3{v, p.y, p.z});
      });
}
Tween LocalMoveY(GameObject* go, float to, float duration) {
  return OnTransform(
      go, duration, to, [](const Transform& t) { return t.localPosition().y; },
      [](Transform& t, float v) {
        Vec3 p = t.localPosition();
        t.SetLocalPosition(Vec3{p.x, v, p.z});
      });
}
Tween AnchorPos(GameObject* go, Vec2 to, float duration) {
  return OnTransform(
      go, duration, to, [](const Transform& t) { return t.anchoredPosition(); },
      [](Transform& t, const Vec2& v) { t.SetAnchoredPosition(v); });
}
// Writes the local position's x, so it competes with a LocalMoveX on the same object.
Tween AnchorPosX(GameObject* go, float to, float duration) {
  return LocalMoveX(go, to, duration);
}
Tween AnchorPosY(GameObject* go, float to, float duration) {
  return LocalMoveY(go, to, duration);
}
// The number is the end value of all three axes, not a factor: a scale of 1, 2, 1 tweened to 3
// ends at 3, 3, 3.
Tween Scale(GameObject* go, float to, float duration) {
  return Scale(go, Vec3{to, to, to}, duration);
}
Tween Scale(GameObject* go, Vec3 to, float duration) {
  return OnTransform(go, duration, to, GetScale, SetScale);
}
// Fast asks for the shortest angle: from a reading of 350 to 10 it turns 20 degrees forward, while
// FastBeyond360 runs 340 back.
Tween Rotate(GameObject* go, float toDeg, float duration, RotateMode mode) {
  return OnTransform(
      go, duration, toDeg, [](const Transform& t) { return t.worldRotationZ(); },
      [](Transform& t, float v) { t.SetWorldRotationZ(v); }, mode == RotateMode::Fast);
}
Tween LocalRotate(GameObject* go, float toDeg, float duration, RotateMode mode) {
  return OnTransform(
      go, duration, toDeg, [](const Transform& t) { return t.localEulerAngles().z; },
      [](Transform& t, float v) { t.SetLocalRotationZ(v); }, mode == RotateMode::Fast);
}
Tween Size(GameObject* go, Vec2 to, float duration) {
  return OnTransform(
      go, duration, to, [](const Transform& t) { return t.sizeDelta(); },
      [](Transform& t, const Vec2& v) { t.SetSizeDelta(v); });
}

Tween PunchPosition(GameObject* go, Vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(go, punch, duration, vibrato, elasticity, GetLocalPos, SetLocalPos);
}
Tween PunchScale(GameObject* go, Vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(go, punch, duration, vibrato, elasticity, GetScale, SetScale);
}
Tween PunchRotation(GameObject* go, float punchDeg, float duration, int vibrato,
                    float elasticity) {
  return Punch(go, Vec3{0, 0, punchDeg}, duration, vibrato, elasticity, GetEuler, SetEuler);
}
Tween ShakePosition(GameObject* go, float duration, Vec3 strength, int vibrato,
                    float randomness, bool fadeOut) {
  return Shake(go, duration, strength, vibrato, randomness, fadeOut, false);
}
Tween ShakePosition(GameObject* go, float duration, float strength, int vibrato,
                    float randomness, bool fadeOut) {
  return Shake(go, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut, false);
}
Tween ShakeRotation(GameObject* go, float duration, float strengthDeg, int vibrato,
                    float randomness, bool fadeOut) {
  return Shake(go, duration, Vec3{0, 0, strengthDeg}, vibrato, randomness, fadeOut, true);
}

// The type_identity_t parameters take no part in deduction, so T comes from end alone and plain
// lambdas convert to std::function.
template <class T>
Tween To(GameObject* owner, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
  if (!get || !set) {
    Debug::LogError("Tween: To needs a getter and a setter");
    return {};
  }
  // Goes straight to Start, past the null check in OnTransform, because an owner is optional here.
  return Start<T>(owner, duration, std::move(get),
                  [set = std::move(set)](const T& v) { set(v); }, end);
}
// The body of To is in this source file, so other sources can link only to the types instantiated
// here; a further type needs its own line.
template Tween To<float>(GameObject*, std::function<float()>, std::function<void(float)>, float,
                         float);
template Tween To<Vec2>(GameObject*, std::function<Vec2()>, std::function<void(Vec2)>, Vec2,
                        float);
template Tween To<Vec3>(GameObject*, std::function<Vec3()>, std::function<void(Vec3)>, Vec3,
                        float);
template Tween To<Color>(GameObject*, std::function<Color()>, std::function<void(Color)>, Color,
                         float);

Tween Value(GameObject* owner, float from, float to, float duration,
            std::function<void(float)> onValue) {
  // With no property to read, the current number lives in shared storage. The getter returns it,
  // so the tween starts at from, and the setter updates it before passing it on. It is shared
  // because both closures, and any copies of them, must see one number.
  auto value = std::make_shared<float>(from);
  return To<float>(
      owner, [value] { return *value; },
      [value, onValue = std::move(onValue)](float v) {
        *value = v;
        if (onValue) onValue(v);
      },
      to, duration);
}

Tween Alpha(GameObject* owner, std::function<Color()> get, std::function<void(Color)> set,
            float to, float duration) {
  // Checked here because To would see only the lambdas below, which are never empty, and miss an
  // empty function inside them.
  if (!get || !set) {
    Debug::LogError("Tween: Alpha needs a getter and a setter");
    return {};
  }
  // Only the alpha moves: the other channels are read afresh, so a colour set meanwhile stays.
  return To<float>(
      owner, [get] { return get().a; },
      [get, set](float a) {
        Color c = get();
        c.a = a;
        set(c);
      },
      to, duration);
}

Tween Fade(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
           float to, float duration) {
  return To<float>(owner, std::move(get), std::move(set), to, duration);
}

Tween ColorTo(GameObject* owner, std::function<Color()> get, std::function<void(Color)> set,
              Color to, float duration) {
  return To<Color>(owner, std::move(get), std::move(set), to, duration);
}

Tween Fill(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
           float to, float duration) {
  return To<float>(owner, std::move(get), std::move(set), to, duration);
}

Sequence MakeSequence(GameObject* owner) {
  TweenManager* m = ManagerFor(owner);
  if (!m) return {};
  auto c = std::make_shared<detail::SequenceCore>();
  Bind(*c, owner, 0, Ease::Linear);
  // Added while still empty: the first step comes in the next frame's Tweens phase, so the caller
  // can fill it through the returned handle, which shares this core.
  m->Add(c);
  return Sequence(std::move(c));
}

int KillTweensOf(GameObject* target, bool complete) {
  if (!target) return 0;
  // TryGet may give null: a world without a tween manager has no tweens to kill.
  auto* m = target->world().TryGet<TweenManager>();
  return m ? m->KillTweensOf(target, complete) : 0;
}

bool IsTweening(GameObject* target) {
  if (!target) return false;
  auto* m = target->world().TryGet<TweenManager>();
  return m && m->IsTweening(target);
}

}  // namespace eng::Tweens
