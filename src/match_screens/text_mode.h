#pragma once
// The text mode's match: a match scene played in a terminal, for machines
// with no display and for scripts.
//
// TextMatch plays the match scene that runs on an engine (the career's, or
// the demonstration's) through the real in-match screen, and reads that
// screen back as text: at every decision the buttons a user could press are
// listed as numbered choices (the same panels as in the window, the special
// powers included), with the clock, the score, the player card and the
// commentary lines. Between decisions in open play it plays on for a few
// seconds and asks again. In automatic control the match plays itself
// through the screen's control switch, and the screens' main buttons
// (kick-off, final whistle, reward cards, continue) are pressed for the user.
// The reward cards are printed as they are shown.
//
// A press is answered once: the same buttons are not offered again until the
// pressed one has left the screen (or a few seconds have passed), so a panel
// that closes a little after its press is not asked about twice.
//
// RunTextMatch is the demonstration: two generated sides on an engine of its
// own, with the preferences kept in memory.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace cancha {

class Engine;
struct ConfigPartido;

/// How a match ended for the text mode.
struct TextMatchResult {
  /// The final whistle was reached.
  bool finished = false;
  /// The user typed "q".
  bool quit = false;
  std::string home, away;
  int homeGoals = 0, awayGoals = 0;
  /// Every reward card shown at the end, as printed ("100 coins").
  std::vector<std::string> rewardCards;

  /// "Home 2 - 1 Away".
  std::string Scoreline() const;
};

class TextMatch {
 public:
  TextMatch(Engine& engine, std::istream& in, std::ostream& out) : engine_(engine), in_(in), out_(out) {}

  /// Automatic control, no input read.
  bool autoPlay = false;
  /// Seconds of open play between two prompts of a manual match.
  float secondsBetweenQuestions = 4.0f;
  /// Stops a match that has not left its scene after this much game time
  /// (a guard for scripts, far beyond a real match).
  float maxSecondsAllowed = 1500.0f;
  /// Frame step.
  float dt = 1.0f / 60.0f;

  /// Steps the engine while scene `matchSceneName` is active, answering the
  /// screen's decisions; returns once the scene is left, the user quits, or
  /// the guard runs out.
  TextMatchResult Play(int matchSceneName);

 private:
  Engine& engine_;
  std::istream& in_;
  std::ostream& out_;
};

struct TextOptions {
  /// Automatic control and no input read.
  bool autoPlay = false;
  /// Seeds every random source of the match.
  uint64_t seed = 1;
  /// Fills the match controller's config (teams, flags). Unset: two
  /// generated sides, the user's called `teamName`.
  std::function<void(ConfigPartido&)> configure;
  std::string teamName = "Cancha FC";
  std::string nombreRival = "Atletico Pixel";
  float secondsBetweenQuestions = 4.0f;
  float maxSecondsAllowed = 1500.0f;
};

/// Plays the demonstration match (see the banner). Returns 0 when the match
/// was played to its end (or the user quit with "q"), 1 when it could not run
/// or did not end.
int RunTextMatch(std::istream& in, std::ostream& out, const TextOptions& options);

}  // namespace cancha
