#include <gtest/gtest.h>

#include "app/cli.h"

namespace cancha::app {
namespace {

TEST(CommandLine, UnderstoodOptions) {
  auto r = ParseCommandLine({"--headless", "--seed", "12", "--frames", "30", "--data-dir", "/tmp/x",
                             "--screenshot", "out.png", "--size", "640x360"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 12u);
  EXPECT_EQ(r.options.frames, 30);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_EQ(r.options.width, 640);
  EXPECT_EQ(r.options.height, 360);
  auto s = ParseCommandLine({"--simulate", "5", "--home", "Team A", "--away", "7", "--trace"});
  ASSERT_EQ(s.error, "");
  EXPECT_EQ(s.options.simulate, 5);
  EXPECT_EQ(s.options.home, "Team A");
}

TEST(CommandLine, BadInputGivesAClearError) {
  struct Row {
    std::vector<std::string> args;
    std::string needle;
  };
  const Row rows[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seed"}, "needs a value"},
      {{"--seed", "abc"}, "whole number"},
      {{"--frames", "0"}, "at least 1"},
      {{"--frames", "-3"}, "at least 1"},
      {{"--size", "10x10"}, "WIDTHxHEIGHT"},
      {{"--size", "wide"}, "WIDTHxHEIGHT"},
      {{"--data-dir", "--headless"}, "needs a value"},
      {{"--home", "A"}, "go with --simulate"},
  };
  for (const Row& row : rows) {
    const auto r = ParseCommandLine(row.args);
    EXPECT_NE(r.error.find(row.needle), std::string::npos) << row.args[0] << " -> " << r.error;
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = HelpText();
  for (const char* o : {"--help", "--headless", "--seed", "--frames", "--data-dir", "--screenshot", "--db-info",
                        "--simulate", "--text", "--ui-demo"}) {
    EXPECT_NE(help.find(o), std::string::npos) << o;
  }
}

}  // namespace
}  // namespace cancha::app
