/*
 * Turns the career's settings into typed reads and writes on a PlayerPrefs store, so callers need
 * not know the keys or the stored formats. Nothing is cached here: each call goes straight to the
 * store it is given, and a getter supplies a fallback when its key is missing. Kits and event days
 * have one key per number, built from a prefix. In a match settlement the event day's flag is set
 * only after the database commit, so a failed save leaves it untouched.
 */
#include "career/pref_keys.h"

namespace cancha::pref {

std::string KitKey(int kit) {
  return std::string(kKitPrefix) + std::to_string(kit);
}

// Day 3 gives the prefix followed by "3". ConfigureFromManager copies the same prefix into the
// match config, so check the match's use of it before changing this format.
std::string EventMatchWonKey(int day) {
  return std::string(kEventMatchWonPrefix) + std::to_string(day);
}

// Fills in only the keys that are absent, so running it again never overwrites a player's choice.
void EnsureDefaults(PlayerPrefs& p) {
  if (!p.HasKey(kSound)) p.SetInt(kSound, kDefaultSound);
  if (!p.HasKey(kFormation)) p.SetString(kFormation, kDefaultFormation);
  if (!p.HasKey(kWornKit)) p.SetInt(kWornKit, kDefaultWornKit);
  const std::string kit1 = KitKey(1);
  if (!p.HasKey(kit1)) p.SetString(kit1, kKitBoughtValue);
}

std::string TeamName(const PlayerPrefs& p) { return p.GetString(kTeamName, ""); }
void SetTeamName(std::string_view name, PlayerPrefs& p) { p.SetString(kTeamName, name); }

// Presence of the key is the flag: a stored 0 would still count as launched.
bool FirstMatchLaunched(const PlayerPrefs& p) { return p.HasKey(kFirstMatchLaunched); }
void MarkFirstMatchLaunched(PlayerPrefs& p) { p.SetInt(kFirstMatchLaunched, 1); }

bool SoundOn(const PlayerPrefs& p) { return p.GetInt(kSound, kDefaultSound) != 0; }
void SetSoundOn(bool on, PlayerPrefs& p) { p.SetInt(kSound, on ? 1 : 0); }

bool Automatic(const PlayerPrefs& p) { return p.GetInt(kAutomatic, kDefaultAutomatic) != 0; }
void SetAutomatic(bool automatic, PlayerPrefs& p) { p.SetInt(kAutomatic, automatic ? 1 : 0); }

// Only a missing key gives the default; a formation stored as empty text comes back empty.
std::string Formation(const PlayerPrefs& p) {
  if (!p.HasKey(kFormation)) return std::string(kDefaultFormation);
  return p.GetString(kFormation, "");
}
void SetFormation(std::string_view formation, PlayerPrefs& p) { p.SetString(kFormation, formation); }

int FormationLayout(const PlayerPrefs& p) { return p.GetInt(kFormationLayout, kDefaultFormationLayout); }
void SetFormationLayout(int id, PlayerPrefs& p) { p.SetInt(kFormationLayout, id); }

int WornKit(const PlayerPrefs& p) { return p.GetInt(kWornKit, kDefaultWornKit); }
void SetWornKit(int kit, PlayerPrefs& p) { p.SetInt(kWornKit, kit); }

// Having a key is not enough: its text must equal kKitBoughtValue.
bool KitOwned(int kit, const PlayerPrefs& p) {
  // Kit 1 is the one every team starts with, written or not.
  if (kit == 1 && !p.HasKey(KitKey(1))) return true;
  return p.GetString(KitKey(kit), "") == kKitBoughtValue;
}
void MarkKitOwned(int kit, PlayerPrefs& p) {
  p.SetString(KitKey(kit), kKitBoughtValue);
}

int RewardPlayerId(const PlayerPrefs& p) { return p.GetInt(kRewardPlayerId, 0); }
void SetRewardPlayerId(int playerId, PlayerPrefs& p) {
  p.SetInt(kRewardPlayerId, playerId);
}

bool DefeatAdviceShown(const PlayerPrefs& p) { return p.HasKey(kDefeatAdviceShown); }
void MarkDefeatAdviceShown(PlayerPrefs& p) { p.SetInt(kDefeatAdviceShown, 1); }

std::string TimeLeft(const PlayerPrefs& p) {
  return p.GetString(kTimeLeft, kDefaultTimeLeft);
}
void SetTimeLeft(std::string_view hhmmss, PlayerPrefs& p) {
  p.SetString(kTimeLeft, hhmmss);
}

std::string LastSavedTime(const PlayerPrefs& p) {
  return p.GetString(kLastSavedTime, "");
}
void SetLastSavedTime(std::string_view hms, PlayerPrefs& p) {
  p.SetString(kLastSavedTime, hms);
}

std::string LastDailyGift(const PlayerPrefs& p) {
  return p.GetString(kLastDailyGift, "");
}
void SetLastDailyGift(std::string_view seconds, PlayerPrefs& p) {
  p.SetString(kLastDailyGift, seconds);
}

std::string LastDailyBonus(const PlayerPrefs& p) {
  return p.GetString(kLastDailyBonus, "");
}
void SetLastDailyBonus(std::string_view seconds, PlayerPrefs& p) {
  p.SetString(kLastDailyBonus, seconds);
}

// Resizing pads a short list with empty strings and cuts a long one at the end, so callers get
// exactly kFinishedMatchesKept entries.
std::vector<std::string> FinishedMatches(const PlayerPrefs& p) {
  std::vector<std::string> v = p.GetStringArray(kFinishedMatches);
  v.resize(kFinishedMatchesKept);
  return v;
}
void SetFinishedMatches(const std::vector<std::string>& entries, PlayerPrefs& p) {
  std::vector<std::string> v = entries;
  v.resize(kFinishedMatchesKept);
  p.SetStringArray(kFinishedMatches, v);
}

std::string EventName(const PlayerPrefs& p) { return p.GetString(kEventName, ""); }
void SetEventName(std::string_view name, PlayerPrefs& p) { p.SetString(kEventName, name); }

// Valid days run from 0 to kEventDays - 1; others, such as the settlement's -1 for no event, read
// as not won, and the setter ignores them.
bool EventMatchWon(int day, const PlayerPrefs& p) {
  if (day < 0 || day >= kEventDays) return false;
  return p.GetBool(EventMatchWonKey(day), false);
}
void SetEventMatchWon(int day, bool won, PlayerPrefs& p) {
  if (day < 0 || day >= kEventDays) return;
  p.SetBool(EventMatchWonKey(day), won);
}

bool EventPrizeReceived(const PlayerPrefs& p) { return p.GetBool(kEventPrizeReceived, false); }
void SetEventPrizeReceived(bool received, PlayerPrefs& p) {
  p.SetBool(kEventPrizeReceived, received);
}

// Repeating this is harmless, which lets ReconcileWithStore set it again from the statistics.
void MarkTournamentMatchPlayed(PlayerPrefs& p) { p.SetInt(kTournamentMatchPlayed, 1); }

}  // namespace cancha::pref
