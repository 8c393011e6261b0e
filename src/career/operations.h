#pragma once
// What a career operation takes and gives back.
//
// Every change of the saved career goes through one operation of the game
// manager: it checks, writes everything it changes in one transaction,
// updates memory after the commit and returns one of these results. A result
// that failed carries the localisation key of the message the screen shows
// ("... could not be saved"); the career is then exactly as it was before
// the operation, on file and in memory.
//
// Not for: screens' own state (panels, fills, working values of a hold).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cancha {

/// How a career operation went.
struct OperationResult {
  /// False when the operation wrote nothing (checks refused it, or a write failed).
  bool ok = true;
  /// True when a write failed: the screen shows `message`.
  bool saveFailed = false;
  /// Localisation key of the message to show; empty when there is none.
  std::string message;

  explicit operator bool() const { return ok; }
  static OperationResult Done() { return {}; }
  /// Refused by its checks: nothing was tried, nothing to report.
  static OperationResult Refused() { return {false, false, {}}; }
  /// Refused by its checks, with a message for the player (not a failed save).
  static OperationResult RefusedWith(std::string_view key) { return {false, false, std::string(key)}; }
  static OperationResult SaveFailed(std::string_view key) { return {false, true, std::string(key)}; }
};

/// Message keys of the operations that could not be saved.
namespace save_message {
inline constexpr std::string_view MATCH = "save_failed_match";
inline constexpr std::string_view PURCHASE = "save_failed_purchase";
inline constexpr std::string_view SALE = "save_failed_sale";
inline constexpr std::string_view LEVEL = "save_failed_level";
inline constexpr std::string_view BOTTLE = "save_failed_bottle";
inline constexpr std::string_view KIT = "save_failed_kit";
inline constexpr std::string_view LINEUP = "save_failed_lineup";
inline constexpr std::string_view MARKET = "save_failed_market";
inline constexpr std::string_view ENERGY = "save_failed_energy";
inline constexpr std::string_view PRIZE = "save_failed_prize";
}  // namespace save_message

/// Everything a finished match changes in the career, worked out by the end
/// screen and settled by Manager::SettleMatch in one transaction.
struct MatchSettlement {
  /// Added to the user's totals (a win's prizes, or the consolation).
  int coins = 0;
  int power = 0;
  int blueBottles = 0;
  /// The result's statistics column ("partidosGanados", ...); empty: none.
  std::string resultStatistic;
  /// Goals the user scored, added to "golesMarcados".
  int goalsScored = 0;
  /// Energy of each of the user's starters after the match (id, energy).
  std::vector<std::pair<int, int>> energies;
  /// A first win over the game manager's opponent: the career moves on (and
  /// pays a finished tournament's prize).
  bool advanceCareer = false;
  /// A prize player handed to the squad (0: none).
  int prizePlayerId = 0;
  /// Slot for the prize player when the squad has room.
  int prizePlayerSlot = 0;
  /// A weekly-event match won: the weekday (0 Monday .. 6) whose day flag is
  /// set once the prizes are saved; -1: none.
  int eventDayWon = -1;
};

/// What the settlement did, for the end screen.
struct SettlementResult {
  OperationResult operation;
  /// The prize player went to the market because the squad was full.
  bool prizePlayerParked = false;
  /// The settlement had already been made (a second press, a retried exit).
  bool alreadySettled = false;
};

}  // namespace cancha
