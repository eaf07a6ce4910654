#pragma once
// The phone-motion tests that levels run every frame on the accelerometer. Readings are in units
// of g in the device's axes: x to the right edge, y to the top edge, z out of the screen. A phone
// held upright reads about (0, -1, 0), upside down about (0, +1, 0); a shake goes well above 1.
//
//   void Level_31::CheckShakeTrigger() {
//     if (isEnd) return;
//     if (DeviceGestures::ShakeTest(shakeDir, DeviceGestures::kShakeHard)) { ... }
//   }
//   void Level_37::Acceleration() {
//     if (isEnd) return;
//     if (DeviceGestures::IsUpsideDown(DeviceGestures::TiltTest(dir))) { ... }
//   }
#include "engine/core/Math.h"

class DeviceGestures {
 public:
  // Shake thresholds on the squared length: 10 is a reading of about 3.16 g, 12 about 3.46 g.
  static constexpr float kShakeHard = 10;
  static constexpr float kShakeHarder = 12;
  // Normalised y at or above which the phone counts as upside down.
  static constexpr float kUpsideDownY = 0.9f;

  // The accelerometer of the running world this frame (at rest upright when none runs).
  static eng::Vec3 ReadAcceleration();

  // Squared length, in single precision as the thresholds were tuned.
  static float SqrLength(eng::Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
  // Shaken when the squared length reaches the threshold (at least, not beyond).
  static bool IsShaking(eng::Vec3 reading, float threshold) {
    return SqrLength(reading) >= threshold;
  }
  // Reads this frame's accelerometer into `shakeDir` and tells whether it is a shake.
  static bool ShakeTest(eng::Vec3& shakeDir, float threshold);

  // The reading scaled to length 1 when it is longer; shorter readings stay as they are.
  static eng::Vec3 NormalizeTilt(eng::Vec3 reading);
  // Reads this frame's accelerometer into `dir`, normalised as above, and returns it.
  static const eng::Vec3& TiltTest(eng::Vec3& dir);
  static bool IsUpsideDown(eng::Vec3 dir) { return dir.y >= kUpsideDownY; }

  // +1 at or above `up`, -1 at or below `down`, else 0 (steering from a raw reading).
  static int Step(float value, float up, float down) {
    if (value >= up) return 1;
    if (value <= down) return -1;
    return 0;
  }
};
