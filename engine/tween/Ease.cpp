/*
 * Turns linear progress into eased progress, by formula or by keyframes. Evaluate pins both ends
 * and leaves the inside to Eval, where Out shapes are mostly the In shape mirrored as 1 - f(1 - t)
 * and InOut shapes join two half-size copies at 0.5. The name table converts between Ease values
 * and text by position. AnimationCurve sorts its keys and settles their slopes when built, so
 * evaluating only finds the segment and blends.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace eng {

namespace {
constexpr double kPiD = 3.14159265358979323846;

double Poly(double t, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
double PolyIn(double t, int n) { return Poly(t, n); }
double PolyOut(double t, int n) { return 1 - Poly(1 - t, n); }
// For n = 2, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the halves
// meet at 0.5.
double PolyInOut(double t, int n) {
  return t < 0.5 ? Poly(2 * t, n) / 2 : 1 - Poly(2 - 2 * t, n) / 2;
}

// Four falling arcs: the first from the top, then bounces that rise back to 1, each 0.3 times
// as deep as the one before.
double BounceOut(double t) {
  constexpr double kEdges[] = {4.0 / 11, 8.0 / 11, 0.9, 1.0};
  if (t < kEdges[0]) return t * t / (kEdges[0] * kEdges[0]);
  double depth = 0.3;
  for (int i = 1; i < 4; ++i) {
    // The last arc takes whatever is left, so the loop returns by i = 3 at the latest.
    if (t < kEdges[i] || i == 3) {
      // Each later arc is a parabola with u running from -1 to 1: it is 1 at both edges and 1 -
      // depth in the middle. The second arc, from 4/11 to 8/11, is lowest at 6/11 with 0.7; the
      // next two reach down to 0.91 and 0.973.
      double mid = (kEdges[i - 1] + kEdges[i]) / 2, half = (kEdges[i] - kEdges[i - 1]) / 2;
      double u = (t - mid) / half;
      return 1 - depth + depth * u * u;
    }
    depth *= 0.3;
  }
  return 1;
}

// The shift s makes the sine equal -1/amp at t = 1, so the curve lands exactly on 1 for any
// amplitude. amp must be at least 1, or asin has no result.
double ElasticIn(double t, double amp, double period) {
  double s = period / (2 * kPiD) * std::asin(1 / amp);
  return -amp * std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPiD / period);
}

double Eval(Ease e, double t, double param, double period) {
  // param has two meanings: the overshoot of the Back shapes, where zero or less picks the
  // default, and the amplitude of the Elastic ones, raised to at least 1 as ElasticIn requires.
  double back = param > 0 ? param : kBackOvershoot;
  double amp = std::max(1.0, param);
  switch (e) {
    case Ease::Linear:
    case Ease::Custom:
      return t;
    case Ease::InQuad:
      return PolyIn(t, 2);
    case Ease::OutQuad:
      return PolyOut(t, 2);
    case Ease::InOutQuad:
      return PolyInOut(t, 2);
    case Ease::InCubic:
      return PolyIn(t, 3);
    case Ease::OutCubic:
      return PolyOut(t, 3);
    case Ease::InOutCubic:
      return PolyInOut(t, 3);
    case Ease::InQuart:
      return PolyIn(t, 4);
    case Ease::OutQuart:
      return PolyOut(t, 4);
    case Ease::InOutQuart:
      return PolyInOut(t, 4);
    case Ease::InQuint:
      return PolyIn(t, 5);
    case Ease::OutQuint:
      return PolyOut(t, 5);
    case Ease::InOutQuint:
      return PolyInOut(t, 5);
    // The sines in float: the result is a float anyway, and the double ones cost about twice
    // as much in a frame full of tweens.
    case Ease::InSine:
      return 1 - std::cos(static_cast<float>(t) * (kPi / 2));
    case Ease::OutSine:
      return std::sin(static_cast<float>(t) * (kPi / 2));
    case Ease::InOutSine:
      return (1 - std::cos(kPi * static_cast<float>(t))) / 2;
    case Ease::InExpo:
      // The power never reaches zero, being about 0.001 at t = 0, so the end is set by hand;
      // OutExpo does the same at 1.
      return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : 1 - std::pow(2.0, 10 - 20 * t) / 2;
    case Ease::InCirc:
      // The max keeps rounding from handing sqrt a negative number, which would give NaN.
      return 1 - std::sqrt(std::max(0.0, 1 - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::max(0.0, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(std::max(0.0, 1 - 4 * t * t))) / 2
                     : (1 + std::sqrt(std::max(0.0, 1 - (2 - 2 * t) * (2 - 2 * t)))) / 2;
    case Ease::InBack:
      // Negative until t = back / (back + 1), which is the pull backwards. With back = 2, t = 0.5
      // gives 0.25 * (1.5 - 2) = -0.125.
      return t * t * ((back + 1) * t - back);
    case Ease::OutBack: {
      double u = t - 1;
      return 1 + u * u * ((back + 1) * u + back);
    }
    case Ease::InOutBack: {
      // Each half is scaled down by 2, which would also halve the overshoot; the larger
      // coefficient offsets that.
      double c = back * 1.525;
      if (t < 0.5) {
        double u = 2 * t;
        return u * u * ((c + 1) * u - c) / 2;
      }
      double u = 2 * t - 2;
      return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
    case Ease::InElastic:
      return ElasticIn(t, amp, period > 0 ? period : 0.3);
    case Ease::OutElastic:
      return 1 - ElasticIn(1 - t, amp, period > 0 ? period : 0.3);
    case Ease::InOutElastic: {
      double p = period > 0 ? period : 0.45;
      return t < 0.5 ? ElasticIn(2 * t, amp, p) / 2 : 1 - ElasticIn(2 - 2 * t, amp, p) / 2;
    }
    case Ease::InBounce:
      return 1 - BounceOut(1 - t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
  }
  return t;
}

// Position is the enum value: EaseName indexes with it and ParseEase casts the index back, so the
// order must match Ease.
constexpr std::string_view kNames[] = {
    "Linear",    "InQuad",    "OutQuad",     "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",  "InOutQuint", "InSine",
    "OutSine",   "InOutSine", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",    "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce", "InOutBounce", "Custom"};
// Catches a count that differs from the enum, with Custom last; two swapped names would still
// compile.
static_assert(std::size(kNames) == static_cast<size_t>(Ease::Custom) + 1);
}  // namespace

float Evaluate(Ease ease, float t, float param, float period) {
  // The ends are exact whatever the formula's rounding, so a finished tween sits on its target.
  if (t <= 0) return 0;
  // Progress outside 0 to 1 is held at the ends, though values in between may leave that range, as
  // with Back and Elastic.
  if (t >= 1) return 1;
  return static_cast<float>(Eval(ease, t, param, period));
}

std::string_view EaseName(Ease ease) { return kNames[static_cast<size_t>(ease)]; }

// The match is exact, including case, and out is left untouched when nothing matches.
bool ParseEase(std::string_view name, Ease& out) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interp interp)
    : keys_(std::move(keys)), interp_(interp) {
  // The sort is stable so that keys sharing a time keep their given order; between other keys such
  // a pair makes a step, with the later one holding from that time on.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  size_t n = keys_.size();
  in_.resize(n);
  out_.resize(n);
  auto secant = [&](size_t a, size_t b) {
    float dt = keys_[b].time - keys_[a].time;
    // Keys at the same time would divide by zero, so their slope is flat.
    return dt > 0 ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
  };
  for (size_t i = 0; i < n; ++i) {
    // Automatic slopes follow the neighbours (ends use their one neighbour), so a three-key
    // bump rises and falls like a sine hump.
    float autoSlope = 0;
    // Keys (0,0), (1,1), (2,0) get the slopes 1, 0 and -1: the middle one spans both neighbours.
    if (n > 1) autoSlope = secant(i == 0 ? 0 : i - 1, i + 1 < n ? i + 1 : n - 1);
    // NaN marks a tangent that was not set; the two sides are chosen separately, so a key can have
    // a corner.
    in_[i] = std::isnan(keys_[i].inTangent) ? autoSlope : keys_[i].inTangent;
    out_[i] = std::isnan(keys_[i].outTangent) ? autoSlope : keys_[i].outTangent;
  }
}

float AnimationCurve::Evaluate(float t) const {
  // A curve without keys acts as linear easing.
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Finds the last key at or before t: with keys at 0, 1, 2 and t = 1, the first later key is 2,
  // so i = 1. The two returns above guarantee that keys i and i + 1 exist.
  size_t i = std::upper_bound(keys_.begin(), keys_.end(), t,
                              [](float v, const Keyframe& k) { return v < k.time; }) -
             keys_.begin() - 1;
  const Keyframe& a = keys_[i];
  const Keyframe& b = keys_[i + 1];
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float u = (t - a.time) / dt;
  if (interp_ == Interp::Linear) return a.value + (b.value - a.value) * u;
  // Cubic Hermite between the two keys.
  float u2 = u * u, u3 = u2 * u;
  float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  // Slopes are per unit of time while u runs from 0 to 1, hence the factor dt. At u = 0 only h00
  // is nonzero and at u = 1 only h01, so the curve passes through both keys.
  return h00 * a.value + h10 * dt * out_[i] + h01 * b.value + h11 * dt * in_[i + 1];
}

}  // namespace eng
