#include "career/energy_countdown.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <utility>

#include "career/pref_keys.h"

namespace cancha::energy_countdown {
namespace {

Clock& CurrentClock() {
  static Clock clock;
  return clock;
}

/// Seconds since midnight, local time, of an epoch moment.
int SecondOfDay(std::int64_t epoch) {
  const std::time_t t = static_cast<std::time_t>(epoch);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

/// A whole decimal number with nothing around it.
bool ParseWhole(std::string_view text, std::int64_t& value) {
  const char* end = text.data() + text.size();
  auto [q, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && q == end;
}

}  // namespace

void SetClock(Clock clock) { CurrentClock() = std::move(clock); }

std::int64_t Now() { return CurrentClock() ? CurrentClock()() : static_cast<std::int64_t>(std::time(nullptr)); }

bool ParseHms(std::string_view text, int& seconds) {
  int parts[3] = {0, 0, 0};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int k = 0; k < 3; ++k) {
    auto [q, ec] = std::from_chars(p, end, parts[k]);
    if (ec != std::errc() || parts[k] < 0) return false;
    p = q;
    if (k < 2) {
      if (p == end || *p != ':') return false;
      ++p;
    }
  }
  if (p != end) return false;
  seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
  return true;
}

std::int64_t SecondsSinceSaved(std::string_view saved, std::int64_t now) {
  std::int64_t moment = 0;
  if (ParseWhole(saved, moment)) {
    // A clock set back (or a save from the future) counts as no time at all:
    // the countdown never runs backwards.
    return std::max<std::int64_t>(0, now - moment);
  }
  int hour = 0;
  if (ParseHms(saved, hour)) {
    // The older form kept only the time of day: take the last such moment
    // at or before now, so a save before midnight read after it is minutes
    // ago, not a negative time.
    const std::int64_t d = SecondOfDay(now) - hour;
    return d >= 0 ? d : d + 24 * 3600;
  }
  // Without a readable save time the countdown goes on from where it was.
  return 0;
}

std::optional<std::int64_t> SecondsLeft(std::int64_t now, const PlayerPrefs& prefs) {
  int left = 0;
  if (!prefs.HasKey(pref::kTimeLeft) || !ParseHms(pref::TimeLeft(prefs), left)) return std::nullopt;
  return left - SecondsSinceSaved(pref::LastSavedTime(prefs), now);
}

}  // namespace cancha::energy_countdown
