#pragma once
// The weekly event as the career sees it: its settings (fetched by the
// online layer), the day prizes by the user's progress, the weekday of a
// date text, and the draw of the event rival's eleven.
//
// Everything here is plain and deterministic so the menu, the match set-up
// and the tests agree; the fetching, the clock and the day flags belong to
// the remote manager of the online layer.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "platform/core/random.h"

namespace cancha {

inline constexpr int DAYS_PER_WEEK = 7;

/// The remote settings of the current event (keys in comments).
struct EventSettings {
  std::string eventName;                          ///< "EventName"; empty: no event
  int diaJugador = 0;                             ///< "DiaJugador(0-6)", already modulo 7
  std::array<std::string, DAYS_PER_WEEK> equipos;   ///< "EquipoLunes".."EquipoDomingo"
  std::string premioJugador;                      ///< "PremioJugador": a face (`valorfoto`)
  int premioFinal = 0;                            ///< "PremioFinalMonedas": coins for all seven

  bool operator==(const EventSettings&) const = default;
};

/// The settings' key of each weekday's rival, Monday first.
inline constexpr std::array<std::string_view, DAYS_PER_WEEK> EVENT_TEAM_KEYS = {
    "EquipoLunes", "EquipoMartes", "EquipoMiercoles", "EquipoJueves",
    "EquipoViernes", "EquipoSabado", "EquipoDomingo"};

/// Localisation keys of the weekdays, Monday first.
inline constexpr std::array<std::string_view, DAYS_PER_WEEK> DAY_KEYS = {
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

/// The eight day-prize rows (power, coins, blue bottles), by progress.
const std::array<PremiosEvento, 8>& EventPrizeList();

/// Number of unlocked tournaments minus 1 (-1 when none is unlocked).
int LastUnlockedTournament(const TournamentList& tournaments);

/// The day prize for progress `lastTournament`, kept inside the table: below
/// 0 gives the first row, past the end the last.
PremiosEvento PrizeOfTheDay(int lastTournament);

/// Weekday (0 Monday .. 6 Sunday) of a text "YYYY-MM-DD" optionally
/// followed by " HH:MM:SS"; nullopt for anything else (a real date only).
std::optional<int> DayOfWeek(std::string_view date);

/// Seconds since 1970-01-01 00:00:00 of a date text as above, the clock
/// fields taken as written (no time zone); nullopt when not a date.
std::optional<long long> SecondsFromDate(std::string_view date);

/// The text "YYYY-MM-DD HH:MM:SS" of such a count of seconds.
std::string DateFromSeconds(long long seconds);

/// The `idEquipo` range the event rival's players come from, for progress t.
std::pair<int, int> EventTeamRange(int lastTournament);

/// The event rival's eleven: copies of the records in the range of
/// `lastTournament` (no "Player" in the name, not "mundial"), one keeper
/// then ten others at random without repetition, ordered GK, DEF, MF,
/// FWD, numbered 1 to 11, team 99, ratings by position.
///
/// A pool without a keeper or with fewer than eleven players is widened to
/// every eligible record; a table that still falls short is completed with
/// nameless players (the match names them), and with no keeper at all the
/// first one drawn keeps goal. The user's records are never changed.
std::vector<Jugador> DrawEventTeam(const PlayerList& players, int lastTournament,
                                         RandomSource& rng);

}  // namespace cancha
