#pragma once
// LeaderboardPanel: the main menu's leaderboard. Its button signs in to the
// game's own leaderboard service with the team name (the design's
// `LoginGooglePlay`: here no third-party account is involved), submits the
// user's score (the id of the last opponent beaten) and shows the world
// list; a tab shows the friends list. Without an answer it shows the last
// lists received, saying so; with none kept, the header's "check_internet".
//
// Not for: drawing the rows (ManagerRanking) or talking HTTP
// (LeaderboardClient).

#include <memory>
#include <string>

#include "platform/core/game_context.h"
#include "online/leaderboard_client.h"
#include "online/manager_ranking.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/widgets.h"

namespace cancha {
class HeaderWindows;
}

namespace cancha::online {

class LeaderboardPanel : public Component {
 public:
  static constexpr std::string_view OBJECT_NAME = "LeaderboardPanel";
  /// Above the menu's windows, below the header's.
  static constexpr int DEPTH = 45;

  /// Builds the button on the start panel `startPanel` and the (hidden) panel
  /// in the main menu's canvas; `header` says the menu's messages.
  void BuildInto(ui::UiCanvas& canvas, ui::Widget& startPanel, HeaderWindows* header);

  /// The button's press: sign in, submit, show the world list.
  void OpenPanel();
  void Close();
  /// Shows one tab's list (fetched again).
  void ShowWorld();
  void ShowFriends();
  bool IsOpen() const { return panel_ && panel_->activeSelf(); }

  /// The id of the last opponent the user beat (a spent prize), 0 for none.
  static int LastRivalBeaten();

  ManagerRanking ranking;
  ui::Button* btRanking = nullptr;
  ui::Label* lbStatus = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RequestRanking(bool friends);
  void NoService();

  std::unique_ptr<LeaderboardClient> client_;
  ui::Widget* panel_ = nullptr;
  ui::UiSystem* ui_ = nullptr;
  HeaderWindows* header_ = nullptr;
  int backListener_ = 0;
  bool friends_ = false;
  /// Bumped by every request: an answer for a list no longer asked for is dropped.
  int requested_ = 0;
 private:
  // The scene's one LeaderboardPanel, reached through the game context.
  ContextMember<LeaderboardPanel> member_{this};
};

/// Adds the leaderboard to the main menu scene being built.
void AddLeaderboardPanel(Engine& engine, ui::UiCanvas& canvas, ui::Widget& startPanel, HeaderWindows* header);

}  // namespace cancha::online
