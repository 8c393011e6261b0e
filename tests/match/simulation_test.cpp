// Whole matches headless from the shipped database: determinism, the merged
// idle frames, bad input, and a seeded batch of 200 matches.

#include "match/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>

namespace cancha {
namespace {

const SimulationData& ShippedData() {
  static const std::optional<SimulationData> data = [] {
    std::string error;
    auto d = LoadSimulationData(SimulationDbPath(), &error);
    if (!d) ADD_FAILURE() << "cannot read the shipped database: " << error;
    return d;
  }();
  if (!data) {
    static const SimulationData none;
    return none;
  }
  return *data;
}

std::string RunToText(SimulationOptions op, int* exitCode = nullptr) {
  op.data = &ShippedData();
  std::ostringstream out;
  const int c = RunSimulation(op, out);
  if (exitCode) *exitCode = c;
  return out.str();
}

/// Mean of the five attributes over a side's starters.
double Strength(const SimulatedTeam& e) {
  double total = 0.0;
  for (const Jugador& j : e.starters) {
    total += j.valorvelocidad + j.valordefensa + j.valorpase + j.valorregate + j.valordisparo;
  }
  return e.starters.empty() ? 0.0 : total / static_cast<double>(e.starters.size());
}

TEST(Simulation, SameSeedSameBytesAndMergedFramesChangeNothing) {
  ASSERT_GE(ShippedData().teams.size(), 2u);
  SimulationOptions op;
  op.matches = 3;
  op.seed = 20261223;
  op.trace = true;
  int exitCode = -1;
  const std::string first = RunToText(op, &exitCode);
  EXPECT_EQ(exitCode, 0) << first;
  EXPECT_EQ(RunToText(op), first);
  op.skipIdle = false;  // every frame stepped on its own
  EXPECT_EQ(RunToText(op), first);
  op.seed += 1;
  EXPECT_NE(RunToText(op), first);

  EXPECT_NE(first.find("E1JugadorCorriendo carrier "), std::string::npos);
  EXPECT_NE(first.find("match 3: "), std::string::npos);
  EXPECT_NE(first.find("summary: 3 matches"), std::string::npos);
}

// Headless stepping merges the idle frames before a frame with due work
// into that frame's step. Any state an idle frame could change would show
// here as a different trace (times, states, carriers, scores).
TEST(Simulation, MergedStepsTraceLikeFrameByFrameAcrossTeams) {
  const auto& teams = ShippedData().teams;
  ASSERT_GE(teams.size(), 4u);
  struct Case {
    std::string home, away;
    uint64_t seed;
    int matches = 3;
  };
  const std::string last = std::to_string(teams.back().team.idEquipo);
  const std::string middle = std::to_string(teams[teams.size() / 2].team.idEquipo);
  const std::string user = std::to_string(teams.front().team.idEquipo);
  const std::vector<Case> cases = {
      {user, middle, 7},
      {middle, user, 8},  // the user's squad away
      {last, std::to_string(teams[1].team.idEquipo), 9},
      {user, last, 10},
      // Batches in which a carrier first touches a rival in the frame before
      // idle ones: the tackle check comes with the second touch, a frame
      // later, and must not wait for the next frame with work.
      {"", "", 113, 6},
      {"", "", 124, 6},
      {"", "", 252, 5},
  };
  for (const Case& c : cases) {
    SimulationOptions op;
    op.matches = c.matches;
    op.seed = c.seed;
    op.home = c.home;
    op.away = c.away;
    op.trace = true;
    const std::string merged = RunToText(op);
    op.skipIdle = false;
    EXPECT_EQ(RunToText(op), merged) << c.home << " v " << c.away << " seed " << c.seed;
  }
}

TEST(Simulation, TeamsByNameOrIdAndBadInput) {
  ASSERT_GE(ShippedData().teams.size(), 3u);
  const SimulatedTeam& b = ShippedData().teams[2];
  EXPECT_EQ(ShippedData().Find(std::to_string(b.team.idEquipo)), &b);
  std::string upper = b.team.nombre;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  EXPECT_EQ(ShippedData().Find(upper), &b);

  struct Case {
    int matches;
    std::string home, away;
    int exitCode;
  };
  for (const Case& c : {Case{0, "", "", 2}, Case{1, "no such team", "", 2}, Case{1, "", "99999", 2},
                        Case{1, std::to_string(b.team.idEquipo), "1", 0}}) {
    SimulationOptions op;
    op.matches = c.matches;
    op.home = c.home;
    op.away = c.away;
    int exitCode = -1;
    const std::string out = RunToText(op, &exitCode);
    EXPECT_EQ(exitCode, c.exitCode) << c.home << " v " << c.away << ": " << out;
  }
}

// 200 matches in four shards of 50, so a parallel test run (and the slow
// sanitizer build) plays them side by side.
constexpr int kShards = 4;
constexpr int kMatchesPerShard = 50;

class SimulationBatch : public ::testing::TestWithParam<int> {};

TEST_P(SimulationBatch, SeededBatchOfWholeMatches) {
  const SimulationData& d = ShippedData();
  ASSERT_GE(d.teams.size(), 3u);
  // The strongest and the weakest CPU teams, each at home half of the time.
  const SimulatedTeam* strong = &d.teams[1];
  const SimulatedTeam* weak = &d.teams[1];
  for (size_t i = 1; i < d.teams.size(); ++i) {
    if (Strength(d.teams[i]) > Strength(*strong)) strong = &d.teams[i];
    if (Strength(d.teams[i]) < Strength(*weak)) weak = &d.teams[i];
  }
  ASSERT_GT(Strength(*strong), Strength(*weak));

  const auto start = std::chrono::steady_clock::now();
  int strongWins = 0, weakWins = 0;
  double simulated = 0.0;
  RandomSource seeds(200 + static_cast<uint64_t>(GetParam()));
  for (int i = 0; i < kMatchesPerShard; ++i) {
    const bool strongAtHome = i % 2 == 0;
    MatchOptions op;
    op.seed = (static_cast<uint64_t>(seeds.NextU32()) << 32) | seeds.NextU32();
    const MatchResult r =
        PlayMatch(d, strongAtHome ? *strong : *weak, strongAtHome ? *weak : *strong, op);
    ASSERT_TRUE(r.completed) << "match " << i << ": " << r.report;
    ASSERT_FALSE(r.watchdog) << r.report;
    EXPECT_GE(r.homeGoals, 0);
    EXPECT_GE(r.awayGoals, 0);
    EXPECT_TRUE(r.energiesInRange) << "match " << i;
    const int strongGoals = strongAtHome ? r.homeGoals : r.awayGoals;
    const int weakGoals = strongAtHome ? r.awayGoals : r.homeGoals;
    strongWins += strongGoals > weakGoals;
    weakWins += weakGoals > strongGoals;
    simulated += r.simulatedTime;
  }
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << kMatchesPerShard << " matches: strong " << strongWins << " wins, weak " << weakWins
            << " wins, " << real << " s real for " << simulated << " s simulated\n";
  EXPECT_GT(strongWins, weakWins);
}

INSTANTIATE_TEST_SUITE_P(Batch, SimulationBatch, ::testing::Range(0, kShards));

}  // namespace
}  // namespace cancha
