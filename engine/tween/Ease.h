#pragma once
// Easing curves: map a tween's normalised time (0..1) to its progress. Every built-in ease
// starts at 0 and ends at 1; Back and Elastic overshoot in between, and a custom curve may end
// anywhere (a bump that rises and falls back).
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

enum class Ease : uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Custom,  // an AnimationCurve
};

constexpr float kBackOvershoot = 1.70158f;

// `param` is the overshoot of Back (default 1.70158; in-out multiplies it by 1.525) or the
// amplitude of Elastic (at least 1); `period` is Elastic's period (default 0.3, 0.45 in-out).
// Values <= 0 pick the defaults. Custom evaluates as Linear here.
float Evaluate(Ease ease, float t, float param = 0, float period = 0);

// The ease's name as written in data ("OutBack"); Parse returns false on an unknown name.
std::string_view EaseName(Ease ease);
bool ParseEase(std::string_view name, Ease& out);

struct Keyframe {
  float time = 0;
  float value = 0;
  // Slopes (value per unit of time) on each side; NaN asks for a smooth automatic slope.
  float inTangent = kAutoTangent;
  float outTangent = kAutoTangent;
  static constexpr float kAutoTangent = std::numeric_limits<float>::quiet_NaN();
};

// A curve through keyframes, evaluated with the tween's normalised time. Before the first key
// it holds the first value, after the last key the last value.
class AnimationCurve {
 public:
  enum class Interp : uint8_t { Linear, Smooth };
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys, Interp interp = Interp::Smooth);
  float Evaluate(float t) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  Interp interp() const { return interp_; }

  static AnimationCurve Linear01() { return AnimationCurve({{0, 0}, {1, 1}}, Interp::Linear); }

 private:
  std::vector<Keyframe> keys_;
  std::vector<float> in_, out_;  // resolved slopes
  Interp interp_ = Interp::Smooth;
};

// An ease with its parameters, as a tween stores it.
struct EaseSpec {
  Ease ease = Ease::OutQuad;
  float param = 0;
  float period = 0;
  std::shared_ptr<const AnimationCurve> curve;
  float operator()(float t) const {
    if (ease == Ease::Custom && curve) return curve->Evaluate(t);
    return Evaluate(ease, t, param, period);
  }
};

}  // namespace eng
