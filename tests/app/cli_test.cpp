/*
 * Feeds argument lists to ParseCommandLine and reads back either the filled options or the error
 * text, where an empty error means the line was accepted. One table holds combinations that must
 * pass; another holds lines that must be refused, each with a piece of the expected message, so
 * the wording is fixed along with the rules. The last tests cover Shorten, which cuts long text
 * for display, and the help text. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "app/cli.h"

namespace cancha::app {
namespace {

TEST(CommandLine, UnderstoodOptions) {
  auto r = ParseCommandLine({"--screenshot", "out.png", "--seed", "12", "--frames", "30", "--data-dir", "/tmp/x",
                             "--size", "640x360", "--match", "7"});
  // A refusal ends the test here, so the option checks below run only on an accepted line.
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.seed, 12u);
  EXPECT_EQ(r.options.frames, 30);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_EQ(r.options.width, 640);
  EXPECT_EQ(r.options.height, 360);
  // The match stays text because it may be a number or a name such as "Rayo", which the next test
  // passes.
  EXPECT_EQ(r.options.match, "7");
  auto s = ParseCommandLine({"--simulate", "5", "--home", "Team A", "--away", "7", "--trace"});
  ASSERT_EQ(s.error, "");
  EXPECT_EQ(s.options.simulate, 5);
  EXPECT_EQ(s.options.home, "Team A");
}

TEST(CommandLine, EveryWayToRunTakesTheOptionsThatActInIt) {
  // The rows include edges: 1 and 1000000 are the two ends of the --simulate range, and the empty
  // list opens the plain window. --text with --size is refused in the next test but passes here
  // because --help comes along.
  const std::vector<std::vector<std::string>> accepted = {
      {},
      {"--size", "800x600", "--frames", "10", "--seed", "1", "--auto", "--match", "Rayo", "--data-dir", "d"},
      {"--text", "--auto", "--seed", "3", "--data-dir", "d"},
      {"--headless", "--frames", "5", "--seed", "3", "--match", "4", "--data-dir", "d"},
      {"--ui-demo", "--frames", "5"},
      {"--ui-demo", "--screenshot", "demo.png", "--size", "320x200"},
      {"--simulate", "1"},
      {"--simulate", "1000000", "--seed", "9"},
      {"--db-info", "--data-dir", "d"},
      {"--screenshot", "shop.png", "--panel", "shop"},
      {"--panel", "profile"},
      {"--help", "--text", "--size", "20x20"},  // help is shown whatever else is asked
      {"--online-status"},
      {"--online-status", "--remote", "http://127.0.0.1:9"},
      {"--remote", "https://example.invalid", "--headless"},
      {"--screenshot", "e.png", "--panel", "event-window", "--remote", "http://127.0.0.1:9"},
  };
  for (const auto& args : accepted) {
    EXPECT_EQ(ParseCommandLine(args).error, "") << ::testing::PrintToString(args);
  }
}

TEST(CommandLine, RefusalsSayWhatIsWrong) {
  struct Row {
    std::vector<std::string> args;
    // Searched for as a substring, so the message around it may change freely.
    std::string needle;
  };
  const std::string longName(300, 'x');
  // 1000000000 still fits a 32-bit integer while 99999999999999999999 exceeds even 64 bits, and
  // both must give the same range message. After --data-dir, --headless counts as the next option
  // and not as a value, yet -1 and -3 do reach the number checks. A shortened argument is 40
  // characters with its dashes and dots: 2 + 35 + 3, or 37 + 3.
  const Row rows[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seed"}, "needs a value"},
      {{"--seed", "abc"}, "whole number"},
      {{"--seed", "-1"}, "whole number"},
      {{"--frames", "0"}, "from 1 to"},
      {{"--frames", "-3"}, "from 1 to"},
      {{"--simulate", "0"}, "from 1 to 1000000"},
      {{"--simulate", "1000001"}, "from 1 to 1000000"},
      {{"--simulate", "1000000000"}, "from 1 to 1000000"},
      {{"--simulate", "99999999999999999999"}, "from 1 to 1000000"},
      {{"--size", "10x10"}, "WIDTHxHEIGHT"},
      {{"--size", "wide"}, "WIDTHxHEIGHT"},
      {{"--screenshot", "x.png", "--panel", "market"}, "shop, daily, profile, kits; not 'market'"},
      {{"--text", "--panel", "shop"}, "does nothing with --text"},
      {{"--data-dir", "--headless"}, "needs a value"},
      // An empty value is never a value.
      {{"--data-dir", ""}, "--data-dir needs a value, not an empty text"},
      {{"--match", ""}, "--match needs a value, not an empty text"},
      {{"--screenshot", ""}, "--screenshot needs a value, not an empty text"},
      {{"--simulate", "3", "--home", ""}, "--home needs a value, not an empty text"},
      {{"--seed", ""}, "--seed needs a value, not an empty text"},
      {{"--size", ""}, "--size needs a value, not an empty text"},
      // Options that would do nothing in the way chosen.
      {{"--home", "A"}, "--home does nothing with the window; it goes with --simulate"},
      {{"--trace"}, "--trace does nothing with the window"},
      {{"--text", "--size", "800x600"}, "--size does nothing with --text"},
      {{"--text", "--frames", "100"}, "--frames does nothing with --text"},
      {{"--text", "--match", "4"}, "--match does nothing with --text"},
      {{"--headless", "--size", "800x600"}, "--size does nothing with --headless"},
      {{"--headless", "--auto"}, "--auto does nothing with --headless"},
      {{"--simulate", "2", "--frames", "9"}, "--frames does nothing with --simulate"},
      {{"--simulate", "2", "--data-dir", "d"}, "--data-dir does nothing with --simulate"},
      {{"--simulate", "2", "--match", "4"}, "--match does nothing with --simulate"},
      {{"--db-info", "--seed", "1"}, "--seed does nothing with --db-info"},
      {{"--ui-demo", "--size", "800x600"}, "--size does nothing with --ui-demo"},
      {{"--ui-demo", "--screenshot", "a.png", "--frames", "3"}, "--frames does nothing with --ui-demo --screenshot"},
      {{"--remote", "127.0.0.1:80"}, "--remote needs an http:// or https:// address"},
      {{"--remote", "file:///etc/passwd"}, "--remote needs an http:// or https:// address"},
      {{"--text", "--remote", "http://127.0.0.1:1"}, "--remote does nothing with --text"},
      {{"--text", "--panel", "event"}, "--panel does nothing with --text"},
      {{"--online-status", "--seed", "1"}, "--seed does nothing with --online-status"},
      {{"--online-status", "--db-info"}, "--db-info and --online-status are two ways to run"},
      // Two ways to run at once.
      {{"--text", "--headless"}, "--text and --headless are two ways to run"},
      {{"--simulate", "2", "--text"}, "--simulate and --text are two ways to run"},
      {{"--headless", "--screenshot", "a.png"}, "--headless and --screenshot are two ways to run"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
      // Long arguments come back shortened.
      {{"--" + longName}, "unknown option '--" + std::string(35, 'x') + "...'"},
      {{"--seed", longName}, "not '" + std::string(37, 'x') + "...'"},
  };
  for (const Row& row : rows) {
    const auto r = ParseCommandLine(row.args);
    // A line accepted by mistake fails here too: its error is empty, and no needle is.
    EXPECT_NE(r.error.find(row.needle), std::string::npos) << ::testing::PrintToString(row.args) << " -> " << r.error;
    EXPECT_LT(r.error.size(), 200u) << r.error;
  }
}

TEST(CommandLine, ShortenKeepsMessagesReadable) {
  struct Row {
    std::string in, out;
  };
  // The limit is 40 bytes including the dots: 40 letters pass unchanged, 41 become 37 plus three
  // dots. The line break and the escape byte each turn into one question mark, while the printable
  // "[2J" stays.
  const Row rows[] = {
      {"", ""},
      {"Rayo", "Rayo"},
      {std::string(40, 'a'), std::string(40, 'a')},
      {std::string(41, 'a'), std::string(37, 'a') + "..."},
      {"line\nbreak\x1b[2J", "line?break?[2J"},
      // The cut falls inside the two bytes of the 19th "ñ": it goes whole.
      {[] {
         // Built in a loop because std::string(n, c) repeats a single char, and this letter takes
         // two bytes in UTF-8: 30 of them make 60.
         std::string s;
         for (int i = 0; i < 30; ++i) s += "ñ";
         return s;
       }(),
       [] {
         // A cut at 37 bytes would split the 19th letter (bytes 37 and 38), so 18 letters, 36
         // bytes, remain and the result is 39 bytes long.
         std::string s;
         for (int i = 0; i < 18; ++i) s += "ñ";
         return s + "...";
       }()},
  };
  for (const Row& row : rows) EXPECT_EQ(Shorten(row.in), row.out) << row.in;
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = HelpText();
  // The last entry is no option but the upper bound of --simulate, so the help has to state that
  // limit too.
  for (const char* o : {"--help", "--headless", "--seed", "--frames", "--data-dir", "--screenshot", "--db-info",
                        "--simulate", "--text", "--ui-demo", "--auto", "--match", "--home", "--away", "--trace",
                        "--size", "1000000"}) {
    EXPECT_NE(help.find(o), std::string::npos) << o;
  }
}

}  // namespace
}  // namespace cancha::app
