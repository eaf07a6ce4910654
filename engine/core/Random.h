#pragma once
// The game's random numbers: one seeded generator per world, so a play script replays exactly.
#include <cstdint>
#include <random>

namespace eng {

class World;

class Random {
 public:
  Random() = default;
  explicit Random(World&) {}
  void Seed(uint32_t seed) { rng_.seed(seed); }

  // [min, max) for whole numbers, as the game's code expects; min when the range is empty.
  int RangeInt(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(rng_);
  }
  // [min, max] for floats.
  float RangeFloat(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(rng_);
  }
  float value() { return RangeFloat(0, 1); }

  // The running world's generator (a process-wide one when no world runs).
  static Random& Current();
  static int Range(int min, int max) { return Current().RangeInt(min, max); }
  static float Range(float min, float max) { return Current().RangeFloat(min, max); }

 private:
  std::mt19937 rng_{1};
};

}  // namespace eng
