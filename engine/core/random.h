// The one seedable random source, and rounding to integers.
//
// Integer ranges exclude the upper bound, float ranges include both ends: the
// game's odds tables are written against exactly these rules.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EED) { Seed(seed); }
  void Seed(uint64_t seed);

  // [minInclusive, maxExclusive); returns min when the range is empty or reversed-equal.
  int Range(int minInclusive, int maxExclusive);
  // [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // [0, 1].
  float Value();
  uint64_t NextU64();

  // The process-wide source the game draws from (seeded by the app from --seed).
  static Random& Global();

 private:
  uint64_t s_[4];
};

// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int RoundToInt(float v);
int RoundToInt(double v);

}  // namespace engine
