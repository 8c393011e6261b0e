#pragma once
// The career in a terminal: `cancha --text`.
//
// It runs the game's own four scenes headless over the player's data folder
// and reads each screen back as text: the main menu (tournaments, their
// maps, the match window), team management (squad, player card, level-ups
// and their points, bottles, formation, market, kits, the match preview) and
// the match itself (TextMatch). Every choice is a numbered option that
// presses a real button of the screen on show, so everything the terminal
// does goes through the same screens and career operations as the window;
// the terminal itself never writes the store.
//
// With `autoPlay` it plays the player's next career match (the one the main
// menu's Tournaments button and the map mark) in automatic control, settles
// it on the end screen, prints the final score and what was credited, and
// stops.

#include <cstdint>
#include <iosfwd>

namespace cancha::app {

struct TextCareerOptions {
  /// Play the next match by itself and stop; no input is read.
  bool autoPlay = false;
  /// Seeds every random source of the run.
  uint64_t seed = 1;
};

/// Runs the career in the terminal (see the banner); the data folder is the
/// one already chosen. 0 when the run ended normally (quit, end of input, or
/// an automatic match played to its end), 1 when the game could not start
/// or an automatic match did not end.
int RunTextCareer(std::istream& in, std::ostream& out, const TextCareerOptions& options);

}  // namespace cancha::app
