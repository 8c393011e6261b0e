// The leaderboard against the stand-in service on a loopback port: signing
// in with the team name, a submitted score ranking the team, the friends
// list, the last lists kept for when the service is down, and a service that
// refuses a score without a sign-in.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "temp_dir.h"

#include "online/leaderboard_client.h"
#include "service_fixture.h"

namespace cancha::test {
namespace {

using online::LeaderboardClient;

/// Polls the client until `done` turns true (or 10 s pass).
bool Wait(LeaderboardClient& c, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < end) {
    c.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

struct Fetched {
  bool arrived = false;
  bool fresh = false;
  LeaderboardList list;
};

Fetched FetchNow(LeaderboardClient& c, bool friends) {
  Fetched f;
  c.Fetch(friends, [&](const LeaderboardList& l, bool fresh) {
    f.arrived = true;
    f.fresh = fresh;
    f.list = l;
  });
  Wait(c, [&] { return f.arrived; });
  return f;
}

TEST(LeaderboardClient, SignInSubmitAndTheListsFromTheService) {
  TestService service;
  ASSERT_TRUE(service.ok()) << "the stand-in service did not start";
  TempDir dir;
  LeaderboardClient c(service.url(), dir.path() / "leaderboard.json");

  // No score without a sign-in.
  bool answered = false, ok = true;
  c.Submit(20, [&](bool r) {
    answered = true;
    ok = r;
  });
  ASSERT_TRUE(Wait(c, [&] { return answered; }));
  EXPECT_FALSE(ok);

  answered = false;
  c.SignIn("Los Nuestros", [&](bool r) {
    answered = true;
    ok = r;
  });
  ASSERT_TRUE(Wait(c, [&] { return answered; }));
  ASSERT_TRUE(ok);
  EXPECT_TRUE(c.signedIn());

  answered = false;
  c.Submit(35, [&](bool r) {
    answered = true;
    ok = r;
  });
  ASSERT_TRUE(Wait(c, [&] { return answered; }));
  EXPECT_TRUE(ok);

  // Ranked by score among the file's rows (52, 41, 30, 17, 9): third.
  const Fetched world = FetchNow(c, false);
  ASSERT_TRUE(world.arrived);
  EXPECT_TRUE(world.fresh);
  EXPECT_EQ(world.list.me.name, "Los Nuestros");
  EXPECT_EQ(world.list.me.pos, 3);
  EXPECT_EQ(world.list.me.score, "35");
  ASSERT_EQ(world.list.people.size(), 6u);
  EXPECT_EQ(world.list.people[0].name, "Lola Rabona");
  EXPECT_TRUE(world.list.people[2].itsMe);

  const Fetched friends = FetchNow(c, true);
  ASSERT_TRUE(friends.fresh);
  EXPECT_EQ(friends.list.people.front().name, "Los Nuestros");

  // The service goes down: the last lists received are shown, marked so.
  service.Stop();
  const Fetched kept = FetchNow(c, false);
  ASSERT_TRUE(kept.arrived);
  EXPECT_FALSE(kept.fresh);
  EXPECT_EQ(kept.list.people.size(), 6u);
  EXPECT_EQ(kept.list.me.pos, 3);
}

TEST(LeaderboardClient, OfflineWithNothingKeptShowsAnEmptyList) {
  TempDir dir;
  LeaderboardClient c("http://127.0.0.1:" + std::to_string(PuertoCerrado()), dir.path() / "leaderboard.json");
  const Fetched f = FetchNow(c, false);
  ASSERT_TRUE(f.arrived);
  EXPECT_FALSE(f.fresh);
  EXPECT_TRUE(f.list.people.empty());
  LeaderboardClient none("", dir.path() / "leaderboard.json");
  EXPECT_TRUE(FetchNow(none, true).list.people.empty());
}

TEST(LeaderboardClient, RowsThatAreNotRowsAreLeftOut) {
  const auto rows = LeaderboardClient::ParseRows(
      R"([{"rank":1,"name":"A","score":5},{"rank":2,"name":"B","score":"x"},7,{"rank":3,"name":"C","score":12}])");
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[1].name, "C");
  EXPECT_EQ((*rows)[1].score, "12");
  EXPECT_FALSE(LeaderboardClient::ParseRows("<html>").has_value());
  EXPECT_FALSE(LeaderboardClient::ParseRows(R"({"rank":1})").has_value());
}

}  // namespace
}  // namespace cancha::test
