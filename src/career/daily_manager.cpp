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

int64_t DailyManager::Ahora() const {
  if (reloj) return reloj();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool DailyManager::PeriodElapsed(std::optional<int64_t> ultimo, int64_t ahora) {
  if (!ultimo) return true;
  return ahora - *ultimo >= SECONDS_PER_DAY;
}

std::optional<int64_t> DailyManager::ReadMoment(std::string_view texto) {
  int64_t v = 0;
  const auto [p, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
  if (ec != std::errc() || p != texto.data() + texto.size() || texto.empty()) return std::nullopt;
  return v;
}

int DailyManager::OfferedDay(int idDaily, bool everClaimed) {
  const int dia = everClaimed ? idDaily + 1 : idDaily;
  return std::clamp(dia, FIRST_DAY, LAST_DAY);
}

void DailyManager::MenuCargado(Manager& m) {
  const int64_t ahora = Ahora();
  const std::string dailyText = pref::LastDailyGift();
  const bool reclamado = Game().prefs().HasKey(pref::kLastDailyGift);
  // A text the game cannot read (an older form) counts as long ago.
  const std::optional<int64_t> ultimo = ReadMoment(dailyText);
  hayRecompensa = !m.ofertaObtenida && PeriodElapsed(reclamado ? ultimo : std::nullopt, ahora);
  const int idDaily = m.objetoplayer().idDaily;
  currentDay = hayRecompensa ? OfferedDay(idDaily, reclamado) : std::clamp(idDaily, FIRST_DAY, LAST_DAY);
  try {
    dailyReward = Game().Part<GameStore>().store().RecuperarDailyReward(currentDay);
  } catch (const std::exception& e) {
    Log(std::string("daily reward: day not read: ") + e.what());
    dailyReward.reset();
  }
  if (!dailyReward) hayRecompensa = false;

  const bool savedBonus = Game().prefs().HasKey(pref::kLastDailyBonus);
  const std::optional<int64_t> lastBonus = ReadMoment(pref::LastDailyBonus());
  hayRecompensaReward =
      !m.ofertaObtenidaReward && PeriodElapsed(savedBonus ? lastBonus : std::nullopt, ahora);
  nuevasOfertas = hayRecompensa || hayRecompensaReward;
}

}  // namespace cancha
