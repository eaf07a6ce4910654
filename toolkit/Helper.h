#pragma once
// Static helpers levels share: delayed actions, direction maths, turning an object to face a
// direction, shuffling.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/time/Routine.h"
#include "engine/time/Timers.h"

namespace eng {
class Component;
class GameObject;
class Transform;
}  // namespace eng

class Helper {
 public:
  // Runs `action` once after `time` seconds of game time, in a routine on the caller's object
  // that ends with it (nothing runs if the object is inactive now).
  static eng::RoutineId StartAction(eng::Component* caller, std::function<void()> action,
                                    float time);
  static eng::RoutineId StartAction(eng::GameObject* caller, std::function<void()> action,
                                    float time);
  // Runs `action` once as soon as `condition` holds, tested once per frame.
  static eng::RoutineId StartAction(eng::Component* caller, std::function<void()> action,
                                    std::function<bool()> condition);
  static eng::RoutineId StartAction(eng::GameObject* caller, std::function<void()> action,
                                    std::function<bool()> condition);
  // A one-shot timer bound to no object: it fires even if the caller has gone, so `action` must
  // not rely on it.
  static eng::Subscription StartActionNotUseCorutines(std::function<void()> action, float time);

  // `Num` cut toward zero to `Round` decimal places (12.349 -> 12.34, -1.25 -> -1.2). The cut
  // is made on the number as written: 0.29 stays 0.29 although its float lies just below.
  static float DecimalRounding(float Num, int Round);
  // fromPoint + direction + (distance - 1) * unit(direction).
  static eng::Vec3 GetPointDistanceFromObject(float distance, eng::Vec3 direction,
                                              eng::Vec3 fromPoint);
  // `vectorP` turned clockwise on the screen by `angle` degrees; angles above 360 lose 360 and
  // negative ones count as their absolute value. `positionStart` is not used.
  static eng::Vec3 GetDirectionFromAngle_2(eng::Vec3 vectorP, float angle,
                                           eng::Vec3 positionStart = {});
  // Turns `objLookAt` towards atan2(direction) + 90 degrees, by the factor speedLockAt x frame
  // duration of the way there (1 or more: all the way at once).
  static void LookAtToDirection(eng::Vec3 direction, eng::Transform& objLookAt, float speedLockAt);
  // Shuffles in place by count random swaps of two indices drawn from [0, count).
  template <class T>
  static std::vector<T>& DisruptiveList(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    for (int k = 0; k < n; ++k) {
      int i = eng::Random::Range(0, n);
      int j = eng::Random::Range(0, n);
      std::swap(list[i], list[j]);
    }
    return list;
  }
};
