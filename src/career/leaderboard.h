#pragma once
// The leaderboard as the game's leaderboard service lists it: plain records
// that the online layer fills and the leaderboard panel shows.

#include <string>
#include <vector>

namespace cancha {

/// One ranked player as the leaderboard service lists him.
struct LeaderboardEntry {
  int pos = 0;
  std::string name;
  /// The score as received: the id of the last opponent beaten.
  std::string score;
  bool itsMe = false;
};

/// A whole list (world or friends) and the user's own entry in it.
struct LeaderboardList {
  std::vector<LeaderboardEntry> people;
  /// pos 0: the user is not ranked in this list.
  LeaderboardEntry me;
};

}  // namespace cancha
