#pragma once
// LeaderboardClient: the game's side of its own leaderboard service (no
// third-party account): signing in with the team name, submitting the
// user's score (the id of the last opponent beaten) and reading the world
// and friends lists. Everything runs on the HTTP client's workers and
// reports back inside Poll(); nothing blocks a frame.
//
// Each list received is kept in DataDir()/"leaderboard.json" (written
// atomically), so offline the panel shows the last lists the service gave,
// marked as such. The sign-in token lives in memory for the run only: the
// game signs in again at its next start when the player had signed in.
//
// Not for: drawing the rows (ManagerRanking).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/leaderboard.h"
#include "platform/net/http_client.h"

namespace cancha::online {

class LeaderboardClient {
 public:
  /// `baseUrl` empty: offline (every call answers from the kept lists or fails).
  explicit LeaderboardClient(std::string baseUrl, std::filesystem::path cacheFile = {});

  using Done = std::function<void(bool ok)>;
  /// Signs in as `teamName`; ok when the service took it.
  void SignIn(const std::string& teamName, Done done);
  bool signedIn() const { return !token_.empty(); }
  const std::string& signedInName() const { return name_; }
  /// Submits `score` for the signed-in team; ok when the service took it.
  void Submit(int score, Done done);

  using ListDone = std::function<void(const LeaderboardList& list, bool fresh)>;
  /// The world (`friends` false) or friends list with the user's row marked;
  /// `fresh` false when it is the kept list (the service did not answer),
  /// empty when none was ever kept.
  void Fetch(bool friends, ListDone done);

  /// Runs what has come back (once per frame).
  void Poll() { http_.Poll(); }

  /// The rows of a list answer; nullopt when the body is not such a list.
  /// Rows that are not {"rank", "name", "score"} with a whole score are
  /// left out.
  static std::optional<std::vector<LeaderboardEntry>> ParseRows(std::string_view body);

 private:
  LeaderboardList Marked(std::vector<LeaderboardEntry> rows) const;
  std::optional<std::vector<LeaderboardEntry>> Kept(bool friends) const;
  void Keep(bool friends, const std::string& body);

  std::string base_;
  std::filesystem::path cache_;
  net::HttpClient http_;
  std::string token_;
  std::string name_;
};

}  // namespace cancha::online
