/*
 * Turns keyframe records from a level's fields into an engine curve, and falls back to the
 * straight line when the keys are unusable, so callers need no error path.
 */
#include "levels/kit/CurveField.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"

namespace levelkit {

void CurveKey::Describe(eng::Fields& f) {
  f.Field("time", time);
  f.Field("value", value);
  f.Field("inTangent", inTangent);
  f.Field("outTangent", outTangent);
}

eng::AnimationCurve ToCurve(const std::vector<CurveKey>& keys, std::string_view where) {
  auto fail = [&](const std::string& what) {
    eng::Debug::LogError(std::string(where) + ": curve: " + what +
                         "; the tween eases in a straight line");
    return eng::AnimationCurve::Linear01();
  };
  if (keys.size() < 2) return fail("needs at least two keys, has " + std::to_string(keys.size()));
  std::vector<eng::Keyframe> frames;
  frames.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    const CurveKey& k = keys[i];
    // Written as a negated > so that a NaN time fails as well as an equal or earlier one. Times 0,
    // 0.5, 0.5 stop at key 2, since 0.5 is not after 0.5.
    if (i > 0 && !(k.time > keys[i - 1].time))
      return fail("key " + std::to_string(i) + " time " + std::to_string(k.time) +
                  " is not after key " + std::to_string(i - 1) + "'s");
    frames.push_back({k.time, k.value, k.inTangent, k.outTangent});
  }
  return eng::AnimationCurve(std::move(frames));
}

}  // namespace levelkit
