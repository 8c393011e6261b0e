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

/// The sources of one run beside the shared one (GameContext::random()). Each draws its own stream
/// from the run's seed, so no two of them repeat each other's draws.
enum class SeedStream : uint64_t {
  /// The match's shared generator (event team, skipped match) in a match
  /// played without the game manager: the simulator, the terminal demo.
  Shared = 0x9e3779b97f4a7c15ULL,
  /// The game manager's `randomGen`.
  Manager = 0x5bd1e995ULL,
  /// The match controller's own generator, for a match whose config brings
  /// none.
  Controller = 0x6a6d65ULL,
  /// The two generated squads of the terminal's demonstration match.
  DemoSquads = 0xc2b2ae3d27d4eb4fULL,
};

/// The seed of `stream` for a run seeded with `seed`. The one rule by which
/// every source of a run is derived from the run's seed.
uint64_t SeedFor(uint64_t seed, SeedStream stream);

/// A seed from the wall clock, for a run that was given none.
uint64_t ClockSeed();

}  // namespace cancha
