#pragma once
// The text mode: a whole match in a terminal, for machines with no display
// and for scripts.
//
// It runs the real match scene with the real in-match screen, headless, and
// reads that screen back as text: at every decision the buttons a user could
// press are listed as numbered choices (the same panels as in the window),
// with the clock, the score, the player card and the commentary lines.
// Between decisions in open play it plays on for a few seconds and asks
// again. With `autoPlay` the match runs in automatic control, the screens'
// main buttons (kick-off, final whistle, reward cards, continue) are pressed
// for the user, and it ends by printing the final score.
//
// The run keeps its preferences in memory: it never changes the player's
// saved control mode or any other file. Without `configurar` it plays two
// generated sides; the app may pass a configuration that loads the user's
// squad and the next opponent from the store.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace cancha {

struct ConfigPartido;

struct TextOptions {
  /// Automatic control and no input read.
  bool autoPlay = false;
  /// Seeds every random source of the match.
  uint64_t seed = 1;
  /// Fills the match controller's config (teams, flags). Unset: two
  /// generated sides, the user's called `nombreEquipo`.
  std::function<void(ConfigPartido&)> configurar;
  std::string nombreEquipo = "Cancha FC";
  std::string nombreRival = "Atletico Pixel";
  /// Seconds of open play between two prompts of a manual match.
  float segundosEntrePreguntas = 4.0f;
  /// Stops a match that has not ended after this much game time (a guard for
  /// scripts, far beyond a real match).
  float maxSegundos = 1500.0f;
};

/// Plays one match (see the banner). Returns 0 when the match was played to
/// its end (or the user quit with "q"), 1 when it could not run or did not end.
int RunTextMatch(std::istream& in, std::ostream& out, const TextOptions& options);

}  // namespace cancha
