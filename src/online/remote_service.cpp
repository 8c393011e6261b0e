/*
 * Finds the service's base URL, turns its event answer into bounded settings, and reads the local
 * clock. Bad input ends in defaults or nullopt, so callers need no exception handling for
 * malformed JSON.
 */
#include "online/remote_service.h"

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

namespace cancha::online {

std::string ResolveRemoteService(std::string_view option, const PlayerPrefs& prefs) {
  std::string url(option);
  if (url.empty()) {
    // A variable that is set but empty leaves the URL empty, so the preference below is still
    // consulted.
    if (const char* env = std::getenv(ENV_REMOTE)) url = env;
  }
  if (url.empty()) url = prefs.GetString(PREF_REMOTE_URL);
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

std::string Url(std::string_view base, std::string_view path) { return std::string(base) + std::string(path); }

std::optional<EventSettings> ReadEventSettings(std::string_view cuerpo) {
  // With exceptions turned off, a syntax error gives a discarded value, which the next line
  // rejects.
  const nlohmann::json j = nlohmann::json::parse(cuerpo, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  const auto text = [&j](std::string_view key) -> std::string {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const auto integer = [&j](std::string_view key) -> long long {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<long long>() : 0;
  };
  EventSettings a;
  a.eventName = text("EventName");
  // The second remainder brings negatives into 0..6: -1 becomes 6, and 9 becomes 2.
  a.diaJugador = static_cast<int>(((integer("DiaJugador(0-6)") % DAYS_PER_WEEK) + DAYS_PER_WEEK) % DAYS_PER_WEEK);
  for (int d = 0; d < DAYS_PER_WEEK; ++d) a.equipos[static_cast<size_t>(d)] = text(EVENT_TEAM_KEYS[static_cast<size_t>(d)]);
  a.premioJugador = text("PremioJugador");
  const long long final = integer("PremioFinalMonedas");
  // Clamped while still 64 bits wide, so the narrowing to int cannot overflow.
  a.premioFinal = final < 0 ? 0 : final > 1000000000 ? 1000000000 : static_cast<int>(final);
  return a;
}

long long DeviceClock() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Reads the local fields as if they were UTC, so 21:30 local gives the seconds of 21:30 and days
  // change at local midnight.
  return static_cast<long long>(timegm(&local));
}

}  // namespace cancha::online
