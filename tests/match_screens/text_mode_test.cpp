#include "match_screens/text_mode.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cancha {
namespace {

TEST(TextMode, AutomaticMatchPlaysToTheEndAndPrintsTheScore) {
  std::istringstream in;
  std::ostringstream out;
  TextOptions o;
  o.autoPlay = true;
  o.seed = 7;
  const int rc = RunTextMatch(in, out, o);
  const std::string s = out.str();
  EXPECT_EQ(rc, 0) << s.substr(s.size() > 3000 ? s.size() - 3000 : 0);
  EXPECT_NE(s.find("Final score: Cancha FC "), std::string::npos) << s.substr(s.size() > 3000 ? s.size() - 3000 : 0);
  // One kick-off per half: a press is not repeated while its panel closes.
  size_t kickOffs = 0;
  for (size_t p = s.find("> Kick off"); p != std::string::npos; p = s.find("> Kick off", p + 1)) ++kickOffs;
  EXPECT_EQ(kickOffs, 2u) << s;
}

}  // namespace
}  // namespace cancha

namespace cancha {
namespace {

TEST(TextMode, ManualMatchListsThePanelsAsNumberedChoices) {
  // Kick off, then stop and act, then pass: each answer is a choice number
  // from the screen's own buttons; when the input runs out the game takes over.
  std::istringstream in("1\n\n\n\n");
  std::ostringstream out;
  TextOptions o;
  o.seed = 3;
  const int rc = RunTextMatch(in, out, o);
  const std::string s = out.str();
  EXPECT_EQ(rc, 0) << s.substr(0, 4000);
  EXPECT_NE(s.find("  1) Kick off"), std::string::npos) << s.substr(0, 2000);
  EXPECT_NE(s.find("--- 00:00  Cancha FC 0 - 0 Atletico Pixel ---"), std::string::npos) << s.substr(0, 2000);
  EXPECT_NE(s.find("(no more input: automatic control)"), std::string::npos);
  EXPECT_NE(s.find("Final score: "), std::string::npos);
}

TEST(TextMode, QuitEndsAtOnceWithTheScore) {
  std::istringstream in("q\n");
  std::ostringstream out;
  EXPECT_EQ(RunTextMatch(in, out, TextOptions{}), 0);
  EXPECT_NE(out.str().find("Final score: Cancha FC 0 - 0 Atletico Pixel"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace cancha
