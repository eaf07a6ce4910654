#include "toolkit/Helper.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using eng::Vec3;

namespace {

// Member functions, as every routine is (see Routine.h); one instance that outlives them all.
struct Delayed {
  eng::Routine After(float time, std::function<void()> action) const {
    co_await eng::WaitForSeconds{time};
    if (action) action();
  }

  eng::Routine When(std::function<bool()> condition, std::function<void()> action) const {
    // A named awaitable: GCC 12 destroys a temporary in a co_await expression twice, which frees
    // a condition that owns heap state (a lambda holding a Ref) twice.
    eng::WaitUntil until{std::move(condition)};
    co_await until;
    if (action) action();
  }
};
constexpr Delayed kDelayed;

}  // namespace

eng::RoutineId Helper::StartAction(eng::GameObject* caller, std::function<void()> action,
                                   float time) {
  if (!caller) return {};
  return eng::StartRoutine(caller, kDelayed.After(time, std::move(action)));
}

eng::RoutineId Helper::StartAction(eng::Component* caller, std::function<void()> action,
                                   float time) {
  return StartAction(caller ? caller->gameObject() : nullptr, std::move(action), time);
}

eng::RoutineId Helper::StartAction(eng::GameObject* caller, std::function<void()> action,
                                   std::function<bool()> condition) {
  if (!caller) return {};
  if (!condition) condition = [] { return true; };
  return eng::StartRoutine(caller, kDelayed.When(std::move(condition), std::move(action)));
}

eng::RoutineId Helper::StartAction(eng::Component* caller, std::function<void()> action,
                                   std::function<bool()> condition) {
  return StartAction(caller ? caller->gameObject() : nullptr, std::move(action),
                     std::move(condition));
}

eng::Subscription Helper::StartActionNotUseCorutines(std::function<void()> action, float time) {
  eng::World* w = eng::World::Current();
  if (!w) return {};
  return w->Get<eng::TimerManager>().After(nullptr, time, std::move(action));
}

float Helper::DecimalRounding(float Num, int Round) {
  double p = std::pow(10.0, Round);
  double scaled = static_cast<double>(Num) * p;
  // A float is the binary neighbour of the decimal it stands for; cut that decimal, not the
  // neighbour (0.29f * 100 is 28.99999...).
  double nearest = std::round(scaled);
  if (std::fabs(scaled - nearest) <= 1e-6 * std::max(1.0, std::fabs(scaled))) scaled = nearest;
  return static_cast<float>(std::trunc(scaled) / p);
}

Vec3 Helper::GetPointDistanceFromObject(float distance, Vec3 direction, Vec3 fromPoint) {
  return fromPoint + direction + direction.Normalized() * (distance - 1);
}

Vec3 Helper::GetDirectionFromAngle_2(Vec3 vectorP, float angle, Vec3) {
  if (angle > 360) angle -= 360;
  if (angle < 0) angle = -angle;
  float r = angle * eng::kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {vectorP.x * c + vectorP.y * s, -vectorP.x * s + vectorP.y * c, vectorP.z};
}

void Helper::LookAtToDirection(Vec3 direction, eng::Transform& objLookAt, float speedLockAt) {
  float target = std::atan2(direction.y, direction.x) * eng::kRad2Deg + 90;
  float t = eng::Clamp01(speedLockAt * objLookAt.gameObject()->world().time().deltaTime);
  float now = objLookAt.worldRotationZ();
  float turn = std::remainder(target - now, 360.0f);  // the short way round, as a slerp goes
  objLookAt.SetWorldRotationZ(t >= 1 ? target : now + turn * t);
}
