/*
 * Works out whether the daily gift and the bonus are due, from the stored claim moments, the
 * manager's flags and the clock. MenuCargado reads each moment, tests the elapsed time, then picks
 * the calendar day and loads its record. It stores no claim, so calling it again only recomputes
 * the public fields.
 */
#include "career/daily_manager.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "career/game_store.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"

namespace cancha {

int64_t DailyManager::Now() const {
  if (clock) return clock();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool DailyManager::PeriodElapsed(std::optional<int64_t> last, int64_t now) {
  if (!last) return true;
  // A claim at 1000 is due again from 87400 on.
  return now - *last >= SECONDS_PER_DAY;
}

std::optional<int64_t> DailyManager::ReadMoment(std::string_view text) {
  int64_t v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Parsing stops at the first non-digit, so the end check turns "1700x" into nothing instead of
  // 1700.
  if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

int DailyManager::OfferedDay(int idDaily, bool everClaimed) {
  // After claiming day 5 this offers 6; after day 20 the clamp offers 20 again.
  const int day = everClaimed ? idDaily + 1 : idDaily;
  return std::clamp(day, FIRST_DAY, LAST_DAY);
}

void DailyManager::MenuCargado(Manager& m) {
  const int64_t now = Now();
  const std::string dailyText = pref::LastDailyGift();
  const bool claimedBefore = Game().prefs().HasKey(pref::kLastDailyGift);
  // A text the game cannot read (an older form) counts as long ago.
  const std::optional<int64_t> last = ReadMoment(dailyText);
  // The manager's flag blocks the gift however much time has passed.
  hayRecompensa = !m.ofertaObtenida && PeriodElapsed(claimedBefore ? last : std::nullopt, now);
  const int idDaily = m.objetoplayer().idDaily;
  currentDay = hayRecompensa ? OfferedDay(idDaily, claimedBefore) : std::clamp(idDaily, FIRST_DAY, LAST_DAY);
  try {
    dailyReward = Game().Part<GameStore>().store().RecuperarDailyReward(currentDay);
  } catch (const std::exception& e) {
    Log(std::string("daily reward: day not read: ") + e.what());
    dailyReward.reset();
  }
  // A missing record or failed read withdraws the gift only; the bonus is still judged below.
  if (!dailyReward) hayRecompensa = false;

  const bool savedBonus = Game().prefs().HasKey(pref::kLastDailyBonus);
  const std::optional<int64_t> lastBonus = ReadMoment(pref::LastDailyBonus());
  hayRecompensaReward =
      !m.ofertaObtenidaReward && PeriodElapsed(savedBonus ? lastBonus : std::nullopt, now);
  nuevasOfertas = hayRecompensa || hayRecompensaReward;
}

}  // namespace cancha
