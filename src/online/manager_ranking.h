#pragma once
// ManagerRanking: the leaderboard panel's rows. Each ranked player is a row
// with his position, name and picture, and his score read as the id of the
// last opponent he beat, shown as tournament and match number (" 2-3": the
// third opponent of tournament 2) with that opponent's crest. The user's own
// row comes last with ">" before his position. Two tabs, world and friends.
//
// Where the rows come from is not this class's business: the online layer
// hands it lists (LeaderboardList) from the game's leaderboard service, or,
// offline, the last lists it received (kept in the data folder).
//
// Not for: fetching or submitting scores.

#include <string>
#include <string_view>
#include <vector>

#include "career/leaderboard.h"
#include "data/cargar_bbdd.h"
#include "platform/ui/widget.h"
#include "platform/ui/widgets.h"

namespace cancha {

class ManagerRanking {
 public:
  /// Tag of the panel that BuscarPanelRanking finds.
  static constexpr std::string_view TAG_PANEL = "panelranking";
  /// Height of a row; the spacer after the winner is half of it.
  static constexpr float ROW_HEIGHT = 56.0f;
  /// Ranked rows a list shows before the user's own.
  static constexpr size_t VISIBLE_ROWS = 6;

  /// Builds the panel (tabs, both grids) under `parent`, hidden.
  void BuildInto(ui::Widget& parent);

  /// A ranked row: `score` read as an opponent id (see the banner).
  void addPeople(int pos, const std::string& name, const std::string& score, const std::string& texture,
                 bool itsMe);
  /// The user's own row: ">" + pos, and `score` shown as given.
  void addMe(int pos, const std::string& name, const std::string& score, const std::string& texture);
  /// Removes every row.
  void clearPeople();
  /// Shows one tab's rows and hides the other's.
  void ChangeToWorld();
  void ChangeToFriend();
  /// The panel, found by its tag under `root`.
  ui::Widget* BuscarPanelRanking(ui::Widget& root);

  /// Replaces the rows with a list (world or friends).
  void ShowList(const LeaderboardList& list);

  /// The score label of a row: " " + tournament + "-" + match, or "" when
  /// the score names no opponent.
  static std::string ScoreText(CargarBBDD& bbdd, const std::string& score);

  ui::Widget* pnRanking = nullptr;
  ui::Grid* grid = nullptr;
  ui::Widget* World = nullptr;
  ui::Widget* Friends = nullptr;
  /// Rows made so far (the rows are named "people" + this number).
  int num = 0;

 private:
  ui::Widget& NewRow(const std::string& name, bool winner);
};

}  // namespace cancha
