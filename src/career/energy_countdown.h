#pragma once
// The squad's energy countdown as the preferences keep it between visits to
// team management: "tiemporestante" (what was left, "hh:mm:ss") and
// "ultimotiempoguardado" (when that was saved). The management screen runs
// the countdown; the reminders read when it ends. One wall clock for both,
// which tests replace.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/game_context.h"
#include "platform/prefs/player_prefs.h"

namespace cancha::energy_countdown {

/// Length of a whole countdown, in seconds ("02:00:00").
inline constexpr int SECONDS_FULL = 7200;

/// The wall clock in epoch seconds; an empty function goes back to the system's.
using Clock = std::function<std::int64_t()>;
void SetClock(Clock clock);
std::int64_t Now();

/// "h:m:s" (padded or not) to seconds; false when it is not three numbers.
bool ParseHms(std::string_view text, int& seconds);
/// Seconds from the save moment `saved` to `now`, never below 0. Reads epoch
/// seconds, and the older "h:m:s" time of day as its last occurrence at or
/// before `now` (local time); anything else counts as no time.
std::int64_t SecondsSinceSaved(std::string_view saved, std::int64_t now);
/// Seconds left at `now` from the stored pair (below 0: the refill is
/// overdue), or nothing when no countdown is stored.
std::optional<std::int64_t> SecondsLeft(std::int64_t now, const PlayerPrefs& prefs = Game().prefs());

}  // namespace cancha::energy_countdown
