#pragma once
// DailyManager: whether today's daily gift and today's bonus can be taken.
// One per engine (a service), asked by every header as it becomes active.
//
// A claim may be made once per whole day (24 hours) after the last one; the
// moments are kept as epoch seconds in "ultimotiempoguardadoDaily" and
// "ultimotiempoguardadoDailyReward". The day index of the calendar moves
// on with the claim itself, never with a visit: `idDaily` is the day last
// claimed, and the day on offer is the next one (day 1 before any claim).
// A clock set back before the last claim shows nothing to claim until it
// has gone a whole day past that claim again.
//
// Not for: paying anything; the claims are career operations.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "data/records.h"

namespace cancha {

class Manager;

class DailyManager {
 public:
  static constexpr int64_t SECONDS_PER_DAY = 24 * 60 * 60;
  static constexpr int FIRST_DAY = 1;
  static constexpr int LAST_DAY = 20;

  /// Now, in epoch seconds; the system clock unless a test sets one.
  std::function<int64_t()> clock;

  /// Today's calendar record.
  std::optional<DailyReward> dailyReward;
  /// The daily gift can be claimed.
  bool hayRecompensa = false;
  /// The bonus (the offer that once came with a video) can be claimed.
  bool hayRecompensaReward = false;
  /// The day on offer (or claimed last, when nothing is due), 1 to 20.
  int currentDay = FIRST_DAY;
  /// Something is waiting in the shop's daily section.
  bool nuevasOfertas = false;

  int64_t Now() const;
  /// Works out both states and loads today's record (each header activation).
  void MenuCargado(Manager& m);

  /// A whole day has passed since `last` (nothing stored: true).
  static bool PeriodElapsed(std::optional<int64_t> last, int64_t now);
  /// A stored moment; nothing when absent or unreadable.
  static std::optional<int64_t> ReadMoment(std::string_view text);
  /// The day offered next after `idDaily` was claimed last, or `idDaily`
  /// itself when nothing was ever claimed.
  static int OfferedDay(int idDaily, bool everClaimed);
};

}  // namespace cancha
