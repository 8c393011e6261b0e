#pragma once
// RandomSource: the game's only source of chance. Seeded, and the same seed
// gives the same sequence on every machine (no std:: distributions, whose
// output differs between standard libraries).
//
// Draw rules the game relies on:
// - Range(float a, float b) may return either bound.
// - Range(int a, int b) returns a <= v < b; it never returns b (a when b <= a).

#include <cstdint>

namespace cancha {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0x5eed5eedULL) { Seed(seed); }

  /// Restarts the sequence from `seed`.
  void Seed(uint64_t seed);
  /// 32 random bits.
  uint32_t NextU32();
  /// A float in [0, 1], both ends included.
  float Value();
  /// A float in [a, b], both bounds reachable.
  float Range(float a, float b);
  /// An int in [a, b): b is never returned; a when b <= a.
  int Range(int a, int b);

 private:
  uint64_t state_ = 0;
};

/// The engine's global source, for every draw that is not the game
/// manager's shared one.
RandomSource& GlobalRandom();

}  // namespace cancha
