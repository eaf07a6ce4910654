/*
 * Samples the accelerometer and serves it raw for the shake test or cut to unit length for the
 * tilt test.
 */
#include "toolkit/DeviceGestures.h"

#include <cmath>

#include "engine/input/Input.h"

using eng::Vec3;

Vec3 DeviceGestures::ReadAcceleration() {
  eng::World* w = eng::World::Current();
  return w ? w->Get<eng::Input>().acceleration() : Vec3{0, -1, 0};
}

bool DeviceGestures::ShakeTest(Vec3& shakeDir, float threshold) {
  shakeDir = ReadAcceleration();
  return IsShaking(shakeDir, threshold);
}

Vec3 DeviceGestures::NormalizeTilt(Vec3 reading) {
  float sq = SqrLength(reading);
  // A zero reading also returns here, before the division.
  if (sq <= 1) return reading;
  return reading / std::sqrt(sq);
}

const Vec3& DeviceGestures::TiltTest(Vec3& dir) {
  dir = NormalizeTilt(ReadAcceleration());
  return dir;
}
