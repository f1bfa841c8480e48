// xoshiro256** seeded through splitmix64: fast, small state, identical on every platform.
#include "engine/core/random.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Gives the engine a seedable random source and rounding to int. SplitMix spreads one seed over
// the four state words, NextU64 turns that state into 64-bit draws, and both Range overloads and
// Value build on those draws. Each draw advances the state, so the order of calls is part of a
// repeatable run. The integer Range may consume more than one draw.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  // The mixing step is one-to-one and x differs for each word, so at most one word can be zero. An
  // all-zero state would yield zeros forever.
  for (auto& s : s_) s = SplitMix(x);
}

uint64_t Random::NextU64() {
  // The result and t both use s_[1] as it was before the xors below overwrite it.
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening first keeps the subtraction from overflowing: the full int range gives a span of
  // 4294967295.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
  uint64_t r;
  do {
    r = NextU64();
  } while (r >= limit);
  // For a span of 6 the limit is 2^64 - 4, a multiple of 6, so the top four draws are retried and
  // each remainder has equally many sources.
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps so that both 0 and 1 can come out.
  uint32_t bits = static_cast<uint32_t>(NextU64() >> 40);
  // A float holds every integer up to 2^24 exactly, so only the division rounds.
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = Value();
  // Reversed bounds still interpolate, without the clamp: from 5 to 1 with t = 0.5 gives 3.
  float v = minInclusive + (maxInclusive - minInclusive) * t;
  // Guard against rounding past the bounds.
  if (minInclusive <= maxInclusive) {
    if (v < minInclusive) v = minInclusive;
    if (v > maxInclusive) v = maxInclusive;
  }
  return v;
}

Random& Random::Global() {
  static Random r;
  return r;
}

int RoundToInt(double v) {
  double f = std::floor(v);
  double diff = v - f;
  double r;
  if (diff > 0.5) {
    r = f + 1;
  } else if (diff < 0.5) {
    r = f;
  } else {
    // A tie takes whichever neighbour is even: -2.5 has floor -3, which is odd, so the result is
    // -2.
    r = std::fmod(f, 2.0) == 0.0 ? f : f + 1;
  }
  // Saturate before the cast, because converting an out-of-range double to int is undefined.
  if (r >= 2147483647.0) return std::numeric_limits<int>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

int RoundToInt(float v) { return RoundToInt(static_cast<double>(v)); }

}  // namespace engine
