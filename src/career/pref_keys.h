#pragma once
// Every preference key the game uses, with its type and what an absent key
// means, plus typed accessors over PlayerPrefs. Screens use these instead of
// spelling keys, so a key is written in exactly one place.
//
// Booleans are the integers 1 and 0 (PlayerPrefs does that); the text array
// of finished online matches is kept under its one key.
//
// Not for: game records (the database keeps those).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_context.h"
#include "platform/prefs/player_prefs.h"

namespace cancha::pref {

// ---------------------------------------------------------------- the keys
/// text; absent: no name chosen yet (the header then shows "Kickvale" without
/// writing it, and the main menu asks for a name after the first match).
inline constexpr std::string_view kTeamName = "NombreEquipo";
/// int 1; present once the first match has been launched from the start panel.
inline constexpr std::string_view kFirstMatchLaunched = "ABRE_PRIMERA_VEZ";
/// int 1 on / 0 off; absent: on, and 1 is written.
inline constexpr std::string_view kSound = "sonido";
/// int 1 automatic / 0 manual; absent: manual.
inline constexpr std::string_view kAutomatic = "auto";
/// text, a formation name; absent: "_442" is written.
inline constexpr std::string_view kFormation = "idPos";
/// int, index into the formation layout table; absent: 5.
inline constexpr std::string_view kFormationLayout = "id";
/// int, kit worn; absent: 1 is written.
inline constexpr std::string_view kWornKit = "Equipada";
/// prefix of "Equipacion<n>": text "comprada" when kit n is owned (kit 1 is written as owned).
inline constexpr std::string_view kKitPrefix = "Equipacion";
/// int, id of the last reward player; absent or 0: none pending.
inline constexpr std::string_view kRewardPlayerId = "idJugadorRecompensa";
/// int 1; present once the management screen has shown its defeat advice.
inline constexpr std::string_view kDefeatAdviceShown = "ventanaSubirNivel";
/// text "hh:mm:ss"; absent: "02:00:00".
inline constexpr std::string_view kTimeLeft = "tiemporestante";
/// bool, default true: the game's reminders are scheduled.
inline constexpr std::string_view kReminders = "recordatorios";
/// text: the moment "tiemporestante" was saved, in epoch seconds (older saves:
/// "h:m:s", the local time of day without zero padding).
inline constexpr std::string_view kLastSavedTime = "ultimotiempoguardado";
/// text, epoch seconds of the last daily gift claimed; absent: none taken yet.
inline constexpr std::string_view kLastDailyGift = "ultimotiempoguardadoDaily";
/// text, epoch seconds of the last daily bonus claimed; absent: none taken yet.
inline constexpr std::string_view kLastDailyBonus =
    "ultimotiempoguardadoDailyReward";
/// text array of 5: "golesJugador golesRival nombreRival", oldest first, "" after the last.
inline constexpr std::string_view kFinishedMatches = "partidosfinalizados";
/// text; absent: the current remote event name is written.
inline constexpr std::string_view kEventName = "eventname";
/// prefix of "partidoeventoganado<d>" (d 0..6, 0 Monday): bool, absent false.
inline constexpr std::string_view kEventMatchWonPrefix = "partidoeventoganado";
/// bool; absent false: the event's final prize is due when true.
inline constexpr std::string_view kEventPrizeReceived = "eventPrizeReceived";
/// int 1, written when a tournament match ends; nothing reads it.
inline constexpr std::string_view kTournamentMatchPlayed = "primeravez";

// ------------------------------------------------------------ the defaults
inline constexpr std::string_view kDefaultTeamName = "Kickvale";
inline constexpr int kDefaultSound = 1;
inline constexpr int kDefaultAutomatic = 0;
inline constexpr std::string_view kDefaultFormation = "_442";
/// What the match plays when "idPos" holds an empty text.
inline constexpr std::string_view kFormationWhenEmpty = "_424";
inline constexpr int kDefaultFormationLayout = 5;
inline constexpr int kDefaultWornKit = 1;
inline constexpr std::string_view kKitBoughtValue = "comprada";
inline constexpr std::string_view kDefaultTimeLeft = "02:00:00";
inline constexpr int kFinishedMatchesKept = 5;
inline constexpr int kEventDays = 7;

/// "Equipacion" + n.
std::string KitKey(int kit);
/// "partidoeventoganado" + day.
std::string EventMatchWonKey(int day);

/// Writes the values the game writes when they are absent: "sonido" 1,
/// "idPos" "_442", "Equipada" 1 and "Equipacion1" "comprada". Keys already
/// present are left alone. The team name is not written here: its absence is
/// what makes the main menu ask for one.
void EnsureDefaults(PlayerPrefs& p = Game().prefs());

// ------------------------------------------------------------ typed access
/// The stored team name, or "" when none was ever chosen.
std::string TeamName(const PlayerPrefs& p = Game().prefs());
void SetTeamName(std::string_view name, PlayerPrefs& p = Game().prefs());
bool FirstMatchLaunched(const PlayerPrefs& p = Game().prefs());
void MarkFirstMatchLaunched(PlayerPrefs& p = Game().prefs());
bool SoundOn(const PlayerPrefs& p = Game().prefs());
void SetSoundOn(bool on, PlayerPrefs& p = Game().prefs());
bool Automatic(const PlayerPrefs& p = Game().prefs());
void SetAutomatic(bool automatic, PlayerPrefs& p = Game().prefs());
/// The stored formation name; "_442" when absent, "" kept as stored.
std::string Formation(const PlayerPrefs& p = Game().prefs());
void SetFormation(std::string_view formation, PlayerPrefs& p = Game().prefs());
int FormationLayout(const PlayerPrefs& p = Game().prefs());
void SetFormationLayout(int id, PlayerPrefs& p = Game().prefs());
int WornKit(const PlayerPrefs& p = Game().prefs());
void SetWornKit(int kit, PlayerPrefs& p = Game().prefs());
bool KitOwned(int kit, const PlayerPrefs& p = Game().prefs());
void MarkKitOwned(int kit, PlayerPrefs& p = Game().prefs());
/// 0 when no reward player is pending.
int RewardPlayerId(const PlayerPrefs& p = Game().prefs());
void SetRewardPlayerId(int playerId, PlayerPrefs& p = Game().prefs());
bool DefeatAdviceShown(const PlayerPrefs& p = Game().prefs());
void MarkDefeatAdviceShown(PlayerPrefs& p = Game().prefs());
std::string TimeLeft(const PlayerPrefs& p = Game().prefs());
void SetTimeLeft(std::string_view hhmmss, PlayerPrefs& p = Game().prefs());
std::string LastSavedTime(const PlayerPrefs& p = Game().prefs());
void SetLastSavedTime(std::string_view hms, PlayerPrefs& p = Game().prefs());
std::string LastDailyGift(const PlayerPrefs& p = Game().prefs());
void SetLastDailyGift(std::string_view seconds, PlayerPrefs& p = Game().prefs());
std::string LastDailyBonus(const PlayerPrefs& p = Game().prefs());
void SetLastDailyBonus(std::string_view seconds, PlayerPrefs& p = Game().prefs());
/// Always 5 entries, padded with "".
std::vector<std::string> FinishedMatches(const PlayerPrefs& p = Game().prefs());
void SetFinishedMatches(const std::vector<std::string>& entries, PlayerPrefs& p = Game().prefs());
std::string EventName(const PlayerPrefs& p = Game().prefs());
void SetEventName(std::string_view name, PlayerPrefs& p = Game().prefs());
/// `day` 0..6 (0 is Monday); days outside read false and are not written.
bool EventMatchWon(int day, const PlayerPrefs& p = Game().prefs());
void SetEventMatchWon(int day, bool won, PlayerPrefs& p = Game().prefs());
bool EventPrizeReceived(const PlayerPrefs& p = Game().prefs());
void SetEventPrizeReceived(bool received, PlayerPrefs& p = Game().prefs());
void MarkTournamentMatchPlayed(PlayerPrefs& p = Game().prefs());

}  // namespace cancha::pref
