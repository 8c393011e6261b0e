#include "app/cli.h"

#include <charconv>

namespace cancha::app {
namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

std::string HelpText() {
  return "Usage: cancha [options]\n"
         "\n"
         "Cancha, a football role-playing game. With no options it opens a window,\n"
         "or plays in the terminal when there is no display.\n"
         "\n"
         "  --help                 show this text\n"
         "  --headless             run without a window (fixed 1/60 s steps)\n"
         "  --text                 play your career in the terminal\n"
         "  --auto                 with --text: play your next match by itself, print the\n"
         "                         final score and what was credited\n"
         "  --demo                 with --text: a match of two generated squads\n"
         "  --match TEAM           play a tournament match against TEAM (name or id)\n"
         "  --simulate N           play N computer-only matches headless and summarise\n"
         "  --home TEAM --away TEAM  teams for --simulate\n"
         "  --trace                with --simulate: one line per match event\n"
         "  --seed N               seed every random source (same seed, same game)\n"
         "  --frames N             stop after N frames\n"
         "  --data-dir DIR         keep the player's files in DIR\n"
         "                         (default $CANCHA_DATA_DIR, else $XDG_DATA_HOME/cancha)\n"
         "  --screenshot FILE      write a PNG of a frame and exit (works with no display)\n"
         "  --size WxH             screenshot size (default 1280x720)\n"
         "  --ui-demo              show every widget kind\n"
         "  --db-info              print the working database's path, version and row counts\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto number = [&](int& out, long long min) -> bool {
      std::string v;
      if (!value(v)) return false;
      long long n = 0;
      if (!ParseNumber(v, n) || n < min || n > 1000000000LL) {
        r.error = "option " + a + " needs a whole number" + (min > 0 ? " of at least " + std::to_string(min) : "") +
                  ", not '" + v + "'";
        return false;
      }
      out = static_cast<int>(n);
      return true;
    };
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
    } else if (a == "--ui-demo") {
      o.uiDemo = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--seed") {
      std::string v;
      uint64_t n = 0;
      ok = value(v);
      if (ok && !ParseNumber(v, n)) {
        r.error = "option --seed needs a whole number, not '" + v + "'";
        ok = false;
      }
      if (ok) o.seed = n;
    } else if (a == "--frames") {
      int n = 0;
      ok = number(n, 1);
      if (ok) o.frames = n;
    } else if (a == "--simulate") {
      int n = 0;
      ok = number(n, 1);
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
      if (ok && (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                 w < 16 || h < 16 || w > 8192 || h > 8192)) {
        r.error = "option --size needs WIDTHxHEIGHT between 16 and 8192, not '" + v + "'";
        ok = false;
      }
      if (ok) {
        o.width = w;
        o.height = h;
      }
    } else {
      r.error = "unknown option '" + a + "' (see cancha --help)";
      ok = false;
    }
    if (!ok) return r;
  }
  if (o.demo && !o.text) r.error = "--demo goes with --text";
  if ((!o.home.empty() || !o.away.empty() || o.trace) && !o.simulate) {
    r.error = "--home, --away and --trace go with --simulate N";
  }
  return r;
}

}  // namespace cancha::app
