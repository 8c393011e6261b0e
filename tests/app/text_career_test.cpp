// The career in the terminal, from an empty data folder: the automatic match
// twice in a row (the second against the next opponent), and a scripted
// player who goes through the menu, the map and the match window to the
// team screen and buys a player in the market.
#include "app/text_career.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/cargar_bbdd.h"
#include "platform/core/paths.h"
#include "temp_dir.h"

namespace cancha::app {
namespace {

class TextCareerTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDataDir(dir.path()); }
  void TearDown() override { SetDataDir({}); }

  std::string Run(const std::string& input, bool autoPlay, int& rc) {
    std::istringstream in(input);
    std::ostringstream out;
    TextCareerOptions o;
    o.autoPlay = autoPlay;
    o.seed = 11;
    rc = RunTextCareer(in, out, o);
    return out.str();
  }
  /// The text after `key` up to the end of its line.
  static std::string After(const std::string& s, const std::string& key) {
    const size_t p = s.find(key);
    if (p == std::string::npos) return {};
    const size_t b = p + key.size();
    return s.substr(b, s.find('\n', b) - b);
  }
  ObjetoPlayerPref Totals() {
    CargarBBDD fresh;
    fresh.OpenDirect(dir.path() / "Soccerdatabase.db");
    return fresh.RecuperarDatosGuardados().value();
  }

  test::TempDir dir;
};

TEST_F(TextCareerTest, AutomaticMatchesFollowTheCareer) {
  int rc = 1;
  const std::string first = Run("", true, rc);
  ASSERT_EQ(rc, 0) << first;
  EXPECT_NE(first.find("Final score: "), std::string::npos) << first;
  EXPECT_NE(first.find("Credited: "), std::string::npos) << first;
  const std::string next = After(first, "Next opponent: ");
  ASSERT_FALSE(next.empty()) << first;
  // What was credited is what the file holds after a restart.
  const ObjetoPlayerPref saved = Totals();
  EXPECT_NE(first.find("Coins " + std::to_string(saved.monedas) + "  Power " + std::to_string(saved.poder)),
            std::string::npos)
      << first;

  const std::string second = Run("", true, rc);
  ASSERT_EQ(rc, 0) << second;
  EXPECT_EQ(After(second, " against "), next) << second;
  EXPECT_EQ(second.find("1) Kick off"), std::string::npos) << "automatic runs ask nothing";
}

TEST_F(TextCareerTest, ScriptedPlayerBuysInTheMarket) {
  int rc = 1;
  Run("", true, rc);  // the first match: afterwards the menu opens the tournaments
  ASSERT_EQ(rc, 0);
  const int coins = Totals().monedas;
  // Tournaments, the first tournament, its first opponent, Play; then the
  // market, its first entry, Buy, close the reward card; then quit.
  const std::string s = Run("1\n2\n2\n2\n12\n7\n1\n1\nq\n", false, rc);
  EXPECT_EQ(rc, 0);
  for (const char* screen : {"=== Tournaments ===", "=== Tournament map ===", "=== Match window ===",
                             "=== Team management ===", "=== Market ===", "=== Player card ===",
                             "=== Reward card ==="}) {
    EXPECT_NE(s.find(screen), std::string::npos) << screen << "\n" << s;
  }
  const std::string price = After(s, "  price ");
  ASSERT_FALSE(price.empty()) << s;
  EXPECT_EQ(Totals().monedas, coins - std::stoi(price)) << s;
  EXPECT_NE(s.find("New player: "), std::string::npos) << s;
  EXPECT_NE(s.find("Squad (16 players"), std::string::npos) << s;
}

TEST_F(TextCareerTest, EndOfInputEndsTheRunAtTheMainMenu) {
  int rc = 1;
  const std::string s = Run("", false, rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NE(s.find("=== Main menu ==="), std::string::npos) << s;
  EXPECT_NE(s.find("1) Tournaments"), std::string::npos) << s;
  EXPECT_NE(s.find("(no more input)"), std::string::npos) << s;
}

}  // namespace
}  // namespace cancha::app
