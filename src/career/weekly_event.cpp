/*
 * Works out the weekly event's dates, prizes and rival team. A date text passes a shape check and
 * then range checks before it becomes seconds since 1970, from which the weekday follows. A
 * tournament list becomes a progress number, which picks both the prize row and the range of teams
 * to draw from. The draw works on copies and takes its chance from the caller's RandomSource, so
 * the same inputs and random numbers give the same eleven.
 */
#include "career/weekly_event.h"

#include <algorithm>
#include <cstdio>

#include "career/manager.h"

namespace cancha {
namespace {

constexpr int kStarters = 11;
constexpr int kEventTeam = 99;
constexpr long long kSecondsPerDay = 86400;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day comes last; January and February belong to
  // the year before. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
  // 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil. Day 0 gives doe 135080, yoe 369, doy 306 and mp 10, which leads
// back to 1970-01-01.
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks neither length nor digits, so Forma must have accepted the text first.
int DigitsAt(std::string_view s, size_t at, size_t n) {
  int v = 0;
  for (size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

// "DDDD-DD-DD" or "DDDD-DD-DD DD:DD:DD" (a 'T' also separates), digits where
// the pattern says so.
bool Forma(std::string_view s) {
  static constexpr std::string_view kLongForm = "0000-00-00 00:00:00";
  if (s.size() != 10 && s.size() != kLongForm.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char p = kLongForm[i];
    // A '0' in the pattern accepts any digit. A text of ten characters is compared with the date
    // half only.
    if (p == '0' ? !IsDigit(s[i]) : (i == 10 ? (s[i] != ' ' && s[i] != 'T') : s[i] != p)) return false;
  }
  return true;
}

// An unknown position ranks 4 and so sorts behind the forwards.
int PositionRank(std::string_view position) {
  if (position == "GK") return 0;
  if (position == "DEF") return 1;
  if (position == "MF") return 2;
  if (position == "FWD") return 3;
  return 4;
}

bool IsEligible(const Jugador& j) {
  return j.nombre.find("Player") == std::string::npos && j.valorEsTitular != "mundial" &&
         j.idEquipo != kNoTeamId;
}

// A nameless stand-in for slot `slot` (1..11): the match names and faces it.
Jugador FillerPlayer(int slot) {
  Jugador j;
  // Slot 1 is the keeper, 2 to 5 defend, 6 to 9 are midfielders, and 10 and 11 are forwards.
  j.posicion = slot == 1 ? "GK" : slot <= 5 ? "DEF" : slot <= 9 ? "MF" : "FWD";
  j.valorvelocidad = j.valordefensa = j.valorpase = j.valorregate = j.valordisparo = 20;
  j.valorenergiaactual = j.valorenergiamaxima = 100;
  j.valorEstrellas = 1;
  j.valorEsTitular = "titular";
  return j;
}

}  // namespace

const std::array<PremiosEvento, 8>& EventPrizeList() {
  static const std::array<PremiosEvento, 8> table = {
      PremiosEvento(200, 150, 1),   PremiosEvento(400, 300, 1),   PremiosEvento(700, 525, 1),
      PremiosEvento(1000, 750, 1),  PremiosEvento(1300, 1000, 2), PremiosEvento(1700, 1275, 2),
      PremiosEvento(2100, 1575, 2), PremiosEvento(2800, 2100, 2)};
  return table;
}

int LastUnlockedTournament(const TournamentList& tournaments) {
  // Counts unlocked rows wherever they stand: with only the first and third unlocked, the result
  // is 1.
  return static_cast<int>(std::count_if(tournaments.begin(), tournaments.end(),
                                        [](const Torneo& t) { return t.bloqueado == 0; })) -
         1;
}

PremiosEvento PrizeOfTheDay(int lastTournament) {
  const auto& table = EventPrizeList();
  const int i = std::clamp(lastTournament, 0, static_cast<int>(table.size()) - 1);
  return table[static_cast<size_t>(i)];
}

std::optional<long long> SecondsFromDate(std::string_view s) {
  if (!Forma(s)) return std::nullopt;
  const int y = DigitsAt(s, 0, 4), m = DigitsAt(s, 5, 2), d = DigitsAt(s, 8, 2);
  if (m < 1 || m > 12 || d < 1) return std::nullopt;
  static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 and 2000 are leap years, 2100 is not.
  const bool leapYear = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  const int maxDay = kDaysInMonth[m - 1] + (m == 2 && leapYear ? 1 : 0);
  if (d > maxDay) return std::nullopt;
  long long seconds = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) * kSecondsPerDay;
  if (s.size() > 10) {
    const int hh = DigitsAt(s, 11, 2), mm = DigitsAt(s, 14, 2), ss = DigitsAt(s, 17, 2);
    // A leap second is accepted and runs on into the next minute: 23:59:60 adds 86400, the next
    // day's midnight.
    if (hh > 23 || mm > 59 || ss > 60) return std::nullopt;
    seconds += hh * 3600 + mm * 60 + ss;
  }
  return seconds;
}

std::optional<int> DayOfWeek(std::string_view date) {
  const std::optional<long long> s = SecondsFromDate(date);
  if (!s) return std::nullopt;
  // Division rounds towards zero, so a negative remainder needs one day less. 1969-12-31 23:59:59
  // is -1 second: day -1, and (-1 + 3) % 7 gives 2, a Wednesday.
  long long days = *s / kSecondsPerDay - (*s % kSecondsPerDay < 0 ? 1 : 0);
  // 1970-01-01 was a Thursday (3 when Monday is 0).
  return static_cast<int>(((days + 3) % 7 + 7) % 7);
}

std::string DateFromSeconds(long long seconds) {
  long long days = seconds / kSecondsPerDay;
  long long rest = seconds % kSecondsPerDay;
  // Brings the time of day back into 0 to 86399: -1 becomes day -1 with 86399 left, which prints
  // as 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  long long y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld", y, m, d, rest / 3600,
                (rest / 60) % 60, rest % 60);
  return buf;
}

// Both ends belong to the range, and neighbouring ranges overlap: teams 12 to 19 can be drawn at
// progress 1, 2 and 3.
std::pair<int, int> EventTeamRange(int t) {
  switch (t) {
    case 0: return {1, 11};
    case 1: return {1, 19};
    case 2: return {6, 27};
    case 3: return {12, 35};
    case 4: return {20, 43};
    case 5: return {28, 43};
    default: return {28, 57};
  }
}

std::vector<Jugador> DrawEventTeam(const PlayerList& players, int lastTournament,
                                         RandomSource& rng) {
  const auto [first, last] = EventTeamRange(lastTournament);
  std::vector<Jugador> pool;
  for (const Jugador& j : players) {
    if (IsEligible(j) && j.idEquipo >= first && j.idEquipo <= last) pool.push_back(j);
  }
  const auto withoutKeeper = [&pool] {
    return std::none_of(pool.begin(), pool.end(), [](const Jugador& j) { return j.posicion == "GK"; });
  };
  if (withoutKeeper() || static_cast<int>(pool.size()) < kStarters) {
    pool.clear();
    for (const Jugador& j : players) {
      if (IsEligible(j)) pool.push_back(j);
    }
  }

  std::vector<Jugador> once;
  // Moves a player out of the pool, so nobody is drawn twice. The erase shifts later positions, so
  // the indexes in keepers serve for one draw only.
  const auto sacar = [&](size_t i) {
    once.push_back(std::move(pool[i]));
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
  };
  std::vector<size_t> keepers;
  for (size_t i = 0; i < pool.size(); ++i) {
    if (pool[i].posicion == "GK") keepers.push_back(i);
  }
  if (!keepers.empty()) {
    sacar(keepers[static_cast<size_t>(rng.Range(0, static_cast<int>(keepers.size())))]);
  } else if (!pool.empty()) {
    sacar(static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size()))));
    once.back().posicion = "GK";
  }
  while (static_cast<int>(once.size()) < kStarters && !pool.empty()) {
    sacar(static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size()))));
  }
  for (int slot = static_cast<int>(once.size()) + 1; slot <= kStarters; ++slot) {
    once.push_back(FillerPlayer(slot));
  }
  // Players of equal rank keep the order in which they were drawn.
  std::stable_sort(once.begin(), once.end(),
                   [](const Jugador& a, const Jugador& b) { return PositionRank(a.posicion) < PositionRank(b.posicion); });
  for (size_t i = 0; i < once.size(); ++i) {
    Jugador& j = once[i];
    // Numbers follow the sorted order, so this must come after the sort. The rating uses the final
    // position, including a keeper appointed above.
    j.numerocampo = static_cast<int>(i) + 1;
    j.idEquipo = kEventTeam;
    j.valorglobal = Manager::ComputeOverallRating(j.posicion, j.valorvelocidad, j.valordefensa, j.valorpase,
                                                 j.valorregate, j.valordisparo, j.valorglobal);
  }
  return once;
}

}  // namespace cancha
