#pragma once
// An ease curve written in a template as keyframes (records of time, value and optional
// slopes), for the riddles whose tweens follow a drawn curve (levels 17, 161).
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

namespace eng {
class Fields;
}

namespace levelkit {

// One key: { "time": 0.5, "value": 1.2 } with optional "inTangent" / "outTangent" (value per
// unit of time); a left-out slope is smooth, taken from the neighbours.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = eng::Keyframe::kAutoTangent;
  float outTangent = eng::Keyframe::kAutoTangent;
  void Describe(eng::Fields& f);
};

// The keys as a curve for Tween::SetEase. Keys need at least two, with times rising strictly;
// otherwise the error (naming `where`, the level and field) goes to the log and the curve is
// the straight 0 → 1 line, so the tween still plays.
eng::AnimationCurve ToCurve(const std::vector<CurveKey>& keys, std::string_view where);

}  // namespace levelkit
