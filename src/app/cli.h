#pragma once
// Command-line options of the `cancha` program.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cancha::app {

struct Options {
  bool help = false;
  bool headless = false;        ///< no window: run the same loop with a fixed step
  bool text = false;            ///< play in the terminal
  bool autoPlay = false;        ///< with --text: automatic control, no input
  bool demo = false;            ///< with --text: a match of two generated squads
  bool dbInfo = false;          ///< print the working database's summary and exit
  bool uiDemo = false;          ///< show the widget demonstration screen
  bool trace = false;           ///< with --simulate: a line per state change
  std::optional<uint64_t> seed; ///< seeds every random source
  std::optional<int> frames;    ///< stop after this many frames
  std::optional<int> simulate;  ///< play this many computer-only matches headless
  std::string home, away;       ///< teams for --simulate
  std::string match;            ///< --match TEAM: a tournament match against that opponent
  std::string dataDir;          ///< the player's data folder
  std::string screenshot;       ///< write a PNG of a frame here and exit
  bool onlineStatus = false;    ///< print whether the online service answers and exit
  std::string remote;           ///< base URL of the online service
  std::string panel;            ///< --panel: a main-menu or header panel to open first
  int width = 1280, height = 720;
};

/// Largest `--simulate` count: a million matches take hours already.
inline constexpr int kMaxSimulate = 1000000;
/// Panels --panel opens: the weekly event, its map, today's match window,
/// the online panel, the leaderboard, the settings; the header's shop, daily calendar,
/// profile and kits.
inline constexpr const char* kPanels[] = {"event", "event-map", "event-window", "online", "leaderboard", "settings",
                                          "shop",  "daily",     "profile",      "kits"};
/// The panels of the header among them.
inline bool IsHeaderPanel(const std::string& p) {
  return p == "shop" || p == "daily" || p == "profile" || p == "kits";
}

/// Largest `--frames`.
inline constexpr int kMaxFrames = 1000000000;

struct ParseResult {
  Options options;
  std::string error;  ///< empty when the command line was understood
};

/// Parses argv[1..]. Unknown options, bad or empty values, two ways to run at
/// once and an option that does nothing in the chosen way give an error message.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

/// `text` as it goes into a message: control characters as '?', and cut to
/// `max` bytes ending in "..." when longer (never inside a UTF-8 character).
std::string Shorten(std::string_view text, size_t max = 40);

/// The text `--help` prints.
std::string HelpText();

}  // namespace cancha::app
