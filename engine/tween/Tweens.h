#pragma once
// Making tweens: Tweens::Move(go, target, 0.3f).SetEase(Ease::OutBack).OnComplete(...).
// Each tween plays on the world of its target (or of its owner; without one, the current
// world) and dies with that object. Positions: world positions in scene units, local and
// anchored positions in the parent's units; angles in degrees about the screen axis.
#include <functional>
#include <type_traits>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace eng {

enum class RotateMode : uint8_t {
  Fast,            // the short way round, never more than half a turn
  FastBeyond360,   // straight from the start angle to the given one (720 turns twice)
};

namespace Tweens {

// Transforms.
Tween Move(GameObject* go, Vec3 to, float duration);
Tween MoveX(GameObject* go, float to, float duration);
Tween MoveY(GameObject* go, float to, float duration);
Tween LocalMove(GameObject* go, Vec3 to, float duration);
Tween LocalMoveX(GameObject* go, float to, float duration);
Tween LocalMoveY(GameObject* go, float to, float duration);
// The local position of a UI rectangle, in canvas units (z untouched).
Tween AnchorPos(GameObject* go, Vec2 to, float duration);
Tween AnchorPosX(GameObject* go, float to, float duration);
Tween AnchorPosY(GameObject* go, float to, float duration);
Tween Scale(GameObject* go, float to, float duration);  // every axis
Tween Scale(GameObject* go, Vec3 to, float duration);
Tween Rotate(GameObject* go, float toDeg, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(GameObject* go, float toDeg, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween Size(GameObject* go, Vec2 to, float duration);  // sizeDelta

// Punches kick the local position, scale or rotation towards `punch` and swing back to where
// they were: `vibrato` half swings per second, `elasticity` (0..1) how far each swing goes past
// the start. Shakes jolt the local position or rotation in seeded random directions within
// `strength`; `randomness` (0..180 degrees) spreads the directions, `fadeOut` shrinks the
// jolts towards the end. Both end exactly where they began, and start Linear.
Tween PunchPosition(GameObject* go, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(GameObject* go, Vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);
Tween PunchRotation(GameObject* go, float punchDeg, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween ShakePosition(GameObject* go, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakePosition(GameObject* go, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(GameObject* go, float duration, float strengthDeg = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// Any property through a getter and a setter, for float, Vec2, Vec3 or Color; the tween dies
// with `owner` (which may be null for a tween that lives until it ends).
template <class T>
Tween To(GameObject* owner, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T end, float duration);
// A number from `from` to `to`, handed to `onValue` at every step.
Tween Value(GameObject* owner, float from, float to, float duration,
            std::function<void(float)> onValue);
// Helpers for UI properties (image colour, canvas group alpha, fill amount).
Tween Alpha(GameObject* owner, std::function<Color()> get, std::function<void(Color)> set,
            float to, float duration);
Tween Fade(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
           float to, float duration);
Tween ColorTo(GameObject* owner, std::function<Color()> get, std::function<void(Color)> set,
              Color to, float duration);
Tween Fill(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
           float to, float duration);

// An empty timeline; with an owner it dies with it.
Sequence MakeSequence(GameObject* owner = nullptr);

int KillTweensOf(GameObject* target, bool complete = false);
bool IsTweening(GameObject* target);

}  // namespace Tweens
}  // namespace eng
