/*
 * Turns the program's arguments into an Options value or a single error message, and holds the
 * help text. ParseCommandLine works in two passes: it first reads the arguments from left to
 * right, checking each value by itself, then works out the one way to run and refuses options that
 * have no effect in it. The second pass rests on the set of option names collected in the first
 * and on the kTunings table, whose mode bits ModeName and GoesWith turn back into words. The first
 * problem found ends the parse, and text typed by the user passes through Shorten before it is
 * quoted.
 */
#include "app/cli.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace cancha::app {
namespace {

// True only when the whole text is the number: "12" passes, while "12x", " 12", "+12" and an empty
// text fail. For "12x" `out` has already become 12, so callers must look at the result before they
// use it.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// The ways a run can go; each option says in which of them it does anything.
enum Mode : unsigned {
  // One bit per way to run, so that a Tuning can join several with | while the parser's `mode`
  // holds exactly one. A new mode also needs a name in ModeName.
  kWindow = 1u << 0,
  kText = 1u << 1,
  kHeadless = 1u << 2,
  kScreenshot = 1u << 3,      // a picture of the game
  kDemoScreenshot = 1u << 4,  // a picture of the widget demo
  kUiDemo = 1u << 5,
  kSimulate = 1u << 6,
  kDbInfo = 1u << 7,
  kOnlineStatus = 1u << 8,
};

// Expects a single bit; a joined set falls through to "?". GoesWith is the one that splits a set.
const char* ModeName(unsigned mode) {
  switch (mode) {
    case kWindow: return "the window";
    case kText: return "--text";
    case kHeadless: return "--headless";
    case kScreenshot: return "--screenshot";
    case kDemoScreenshot: return "--ui-demo --screenshot";
    case kUiDemo: return "--ui-demo";
    case kSimulate: return "--simulate";
    case kDbInfo: return "--db-info";
    case kOnlineStatus: return "--online-status";
    default: return "?";
  }
}

// Options that tune a run, with the modes they act in. An option given for
// a mode that ignores it is refused: a player who types it expects an effect.
struct Tuning {
  const char* name;
  unsigned modes;
};
// Names must be spelled exactly as ParseCommandLine compares them, since they are looked up among
// the options given. An option that is not listed here, such as --help or a way to run, is never
// refused for its mode.
constexpr Tuning kTunings[] = {
    {"--seed", kWindow | kText | kHeadless | kScreenshot | kSimulate},
    {"--frames", kWindow | kHeadless | kScreenshot | kUiDemo},
    {"--size", kWindow | kScreenshot | kDemoScreenshot},
    {"--match", kWindow | kHeadless | kScreenshot},
    {"--data-dir", kWindow | kText | kHeadless | kScreenshot | kDbInfo | kOnlineStatus},
    // With no display the window's run plays in the terminal, where it counts.
    {"--auto", kWindow | kText},
    {"--demo", kText},
    {"--home", kSimulate},
    {"--away", kSimulate},
    {"--trace", kSimulate},
    {"--remote", kWindow | kHeadless | kScreenshot | kOnlineStatus},
    {"--panel", kWindow | kScreenshot},
};

std::string GoesWith(unsigned modes) {
  std::string out;
  // Walks the bits from the lowest up, so names come out in the order of the enum. The loop ends
  // at kOnlineStatus: a mode added after it would be left out unless this bound moves too.
  for (unsigned m = 1; m <= kOnlineStatus; m <<= 1) {
    if (!(modes & m)) continue;
    if (!out.empty()) out += ", ";
    out += ModeName(m);
  }
  return out;
}

}  // namespace

std::string Shorten(std::string_view text, size_t max) {
  std::string out;
  // Control bytes are replaced one for one before the cut, so the length stays the same. Bytes of
  // 0x80 and above go through untouched, which keeps UTF-8 text readable.
  for (const char c : text) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (out.size() <= max || max < 4) return out;
  // Three bytes are kept for the dots. With max 40 and a text of 50 bytes the cut falls at 37; if
  // byte 37 continues a character that starts at 36, the cut moves back to 36 and the result has
  // 39 bytes.
  size_t cut = max - 3;
  // Never split a UTF-8 character: back up to the start of the one cut.
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
  return out.substr(0, cut) + "...";
}

// The limits and defaults are written out by hand: the 1000000 of --simulate repeats kMaxSimulate,
// 1280x720 repeats the defaults in Options, and the modes in brackets repeat kTunings. A change to
// any of those needs one here as well.
std::string HelpText() {
  return "Usage: cancha [options]\n"
         "\n"
         "Cancha, a football role-playing game. With no options it opens a window,\n"
         "or plays in the terminal when there is no display.\n"
         "\n"
         "Ways to run (one at a time):\n"
         "  (none)                 the game in a window\n"
         "  --text                 play your career in the terminal\n"
         "  --headless             run the game without a window (fixed 1/60 s steps)\n"
         "  --screenshot FILE      write a PNG of a frame and exit (works with no display)\n"
         "  --ui-demo              show every widget kind (with --screenshot: a PNG of it)\n"
         "  --simulate N           play N computer-only matches headless and summarise\n"
         "                         (N from 1 to 1000000)\n"
         "  --db-info              print the working database's path, version and row counts\n"
         "  --online-status        say whether the online service answers, its date, the\n"
         "                         weekly event and today's event day (offline is no error)\n"
         "\n"
         "Options, and the ways to run they go with:\n"
         "  --help                 show this text\n"
         "  --auto                 play your next match by itself, print the final score\n"
         "                         and what was credited (--text, or the window's run\n"
         "                         when there is no display)\n"
         "  --demo                 a match of two generated squads (--text)\n"
         "  --match TEAM           play a tournament match against TEAM, a name or an id\n"
         "                         (the window, --headless, --screenshot)\n"
         "  --home TEAM --away TEAM  teams for --simulate\n"
         "  --trace                one line per match event (--simulate)\n"
         "  --seed N               seed every random source: same seed, same game\n"
         "                         (all but --ui-demo and --db-info); none: the clock\n"
         "  --frames N             stop after N frames (the window, --headless,\n"
         "                         --screenshot, --ui-demo)\n"
         "  --size WxH             window or screenshot size, default 1280x720\n"
         "                         (the window, --screenshot)\n"
         "  --data-dir DIR         keep the player's files in DIR (default $CANCHA_DATA_DIR,\n"
         "                         else $XDG_DATA_HOME/cancha, else ~/.local/share/cancha)\n"
         "                         (all but --simulate and --ui-demo)\n"
         "  --remote URL           the online service for the weekly event (default\n"
         "                         $CANCHA_REMOTE, else the preference \"remoteurl\"; none:\n"
         "                         offline) (the window, --headless, --screenshot,\n"
         "                         --online-status)\n"
         "  --panel NAME           open a main-menu panel first: event, event-map,\n"
         "                         event-window, online, leaderboard, settings, shop, daily,\n"
         "                         profile, kits\n"
         "                         (the window, --screenshot)\n"
         "\n"
         "Errors are printed on standard error, each line starting with \"cancha:\".\n"
         "Exit status: 0 done, 1 the run failed, 2 a bad command line, 3 the saved game\n"
         "cannot be used (the data folder cannot be written, a newer game's file, a file\n"
         "that cannot be opened or brought up to date); the message says which.\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Every argument read as an option that starts with "--" lands here, to catch repeats now and to
  // settle the mode after the loop. Values are skipped by `value`, so they never enter the set.
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves `i` past it. One that starts with "--" counts as the next
    // option, so "--home --trace" reports a missing value, while "-5" is taken and left for the
    // caller to judge. `a` still refers to the option after the move, so messages name it
    // correctly.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      if (args[i + 1].empty()) {
        r.error = "option " + a + " needs a value, not an empty text";
        return false;
      }
      out = args[++i];
      return true;
    };
    // Reads into a long long and checks the range before narrowing, so min and max must themselves
    // fit an int. On failure `out` is untouched and `error` is set.
    auto number = [&](int& out, long long min, long long max) -> bool {
      std::string v;
      if (!value(v)) return false;
      long long n = 0;
      if (!ParseNumber(v, n) || n < min || n > max) {
        r.error = "option " + a + " needs a whole number from " + std::to_string(min) + " to " +
                  std::to_string(max) + ", not '" + Shorten(v) + "'";
        return false;
      }
      out = static_cast<int>(n);
      return true;
    };
    if (a.rfind("--", 0) == 0 && !given.insert(a).second) {
      r.error = "option " + Shorten(a) + " is given twice";
      return r;
    }
    bool ok = true;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--text") {
      o.text = true;
    } else if (a == "--auto") {
      o.autoPlay = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--db-info") {
      o.dbInfo = true;
    } else if (a == "--online-status") {
      o.onlineStatus = true;
    } else if (a == "--remote") {
      ok = value(o.remote);
      if (ok && o.remote.rfind("http://", 0) != 0 && o.remote.rfind("https://", 0) != 0) {
        r.error = "option --remote needs an http:// or https:// address, not '" + Shorten(o.remote) + "'";
        ok = false;
      }
    } else if (a == "--panel") {
      ok = value(o.panel);
      // The names in the message below are a copy of kPanels; a new panel has to be added to both
      // and to the help text.
      if (ok && std::find(std::begin(kPanels), std::end(kPanels), o.panel) == std::end(kPanels)) {
        r.error = "option --panel is one of event, event-map, event-window, online, leaderboard, settings, shop, daily, profile, kits; not '" +
                  Shorten(o.panel) + "'";
        ok = false;
      }
    } else if (a == "--ui-demo") {
      o.uiDemo = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--seed") {
      std::string v;
      uint64_t n = 0;
      ok = value(v);
      // The unsigned 64-bit type gives the full range named in the message, and from_chars takes
      // no minus sign for it, so "-1" is refused rather than wrapped round.
      if (ok && !ParseNumber(v, n)) {
        r.error = "option --seed needs a whole number from 0 to 18446744073709551615, not '" + Shorten(v) + "'";
        ok = false;
      }
      if (ok) o.seed = n;
    } else if (a == "--frames") {
      int n = 0;
      ok = number(n, 1, kMaxFrames);
      if (ok) o.frames = n;
    } else if (a == "--simulate") {
      int n = 0;
      ok = number(n, 1, kMaxSimulate);
      if (ok) o.simulate = n;
    } else if (a == "--home") {
      ok = value(o.home);
    } else if (a == "--away") {
      ok = value(o.away);
    } else if (a == "--match") {
      ok = value(o.match);
    } else if (a == "--data-dir") {
      ok = value(o.dataDir);
    } else if (a == "--screenshot") {
      ok = value(o.screenshot);
    } else if (a == "--size") {
      std::string v;
      ok = value(v);
      const auto x = v.find('x');
      int w = 0, h = 0;
      // Both halves must be whole numbers: "1280x720" splits at byte 4 into 1280 and 720, while
      // "1280x720x2" fails because "720x2" is not used up. Width and height are stored only once
      // both have passed.
      if (ok && (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                 w < 16 || h < 16 || w > 8192 || h > 8192)) {
        r.error = "option --size needs WIDTHxHEIGHT between 16 and 8192, not '" + Shorten(v) + "'";
        ok = false;
      }
      if (ok) {
        o.width = w;
        o.height = h;
      }
    } else {
      r.error = "unknown option '" + Shorten(a) + "' (see cancha --help)";
      ok = false;
    }
    if (!ok) return r;
  }
  // Help skips the checks between options, so "--help --text --headless" still shows it. A bad
  // option anywhere on the line has already returned an error by now.
  if (o.help) return r;

  // One way to run; --screenshot with --ui-demo is a picture of the demo.
  std::vector<std::string> ways;
  // `ways` follows the order of this list and not the order typed: "--text --db-info" is reported
  // as "--db-info and --text".
  for (const char* w : {"--db-info", "--online-status", "--simulate", "--text", "--headless", "--ui-demo",
                        "--screenshot"}) {
    if (given.count(w)) ways.push_back(w);
  }
  // Exactly these two: with --text as a third, the line is refused like any other clash.
  const bool demoPicture = ways.size() == 2 && given.count("--ui-demo") && given.count("--screenshot");
  if (ways.size() > 1 && !demoPicture) {
    r.error = ways[0] + " and " + ways[1] + " are two ways to run: choose one";
    return r;
  }
  unsigned mode = kWindow;
  // Tested first because o.uiDemo is also set for the picture and would give kUiDemo. The
  // difference matters: --size goes with the picture of the demo but not with the demo itself.
  if (demoPicture) {
    mode = kDemoScreenshot;
  } else if (o.dbInfo) {
    mode = kDbInfo;
  } else if (o.onlineStatus) {
    mode = kOnlineStatus;
  } else if (o.simulate) {
    mode = kSimulate;
  } else if (o.text) {
    mode = kText;
  } else if (o.headless) {
    mode = kHeadless;
  } else if (o.uiDemo) {
    mode = kUiDemo;
  } else if (!o.screenshot.empty()) {
    mode = kScreenshot;
  }
  // Reports the first misplaced option in table order. For "--text --frames 5" the message says
  // that --frames does nothing with --text and goes with the window, --headless, --screenshot,
  // --ui-demo.
  for (const Tuning& t : kTunings) {
    if (!given.count(t.name) || (t.modes & mode)) continue;
    r.error = std::string("option ") + t.name + " does nothing with " + ModeName(mode) + "; it goes with " +
              GoesWith(t.modes);
    return r;
  }
  return r;
}

}  // namespace cancha::app
