#include "platform/core/random.h"

#include <chrono>

namespace cancha {

// splitmix64 scrambles the seed; PCG-XSH-RR gives the stream. Both are
// defined by their integer arithmetic alone, so every machine agrees.
void RandomSource::Seed(uint64_t seed) {
  uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  state_ = z ^ (z >> 31);
}

uint32_t RandomSource::NextU32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomSource::Value() {
  // 24 bits over 2^24 - 1 so that both 0 and 1 are reachable and exact.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomSource::Range(float a, float b) {
  const float v = a + (b - a) * Value();
  // Rounding may step a hair outside the bounds; clamp back in.
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

int RandomSource::Range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Multiply-shift maps 32 bits onto the span without modulo bias worth noting.
  const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r));
}

uint64_t SeedFor(uint64_t seed, SeedStream stream) { return seed ^ static_cast<uint64_t>(stream); }

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace cancha
