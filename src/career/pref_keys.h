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
inline constexpr std::string_view NOMBRE_EQUIPO = "NombreEquipo";
/// int 1; present once the first match has been launched from the start panel.
inline constexpr std::string_view ABRE_PRIMERA_VEZ = "ABRE_PRIMERA_VEZ";
/// int 1 on / 0 off; absent: on, and 1 is written.
inline constexpr std::string_view SONIDO = "sonido";
/// int 1 automatic / 0 manual; absent: manual.
inline constexpr std::string_view AUTO = "auto";
/// text, a formation name; absent: "_442" is written.
inline constexpr std::string_view ID_POS = "idPos";
/// int, index into the formation layout table; absent: 5.
inline constexpr std::string_view ID = "id";
/// int, kit worn; absent: 1 is written.
inline constexpr std::string_view EQUIPADA = "Equipada";
/// prefix of "Equipacion<n>": text "comprada" when kit n is owned (kit 1 is written as owned).
inline constexpr std::string_view KIT_PREFIX = "Equipacion";
/// int, id of the last reward player; absent or 0: none pending.
inline constexpr std::string_view ID_JUGADOR_RECOMPENSA = "idJugadorRecompensa";
/// int 1; present once the management screen has shown its defeat advice.
inline constexpr std::string_view VENTANA_SUBIR_NIVEL = "ventanaSubirNivel";
/// text "hh:mm:ss"; absent: "02:00:00".
inline constexpr std::string_view TIEMPO_RESTANTE = "tiemporestante";
/// bool, default true: the game's reminders are scheduled.
inline constexpr std::string_view RECORDATORIOS = "recordatorios";
/// text: the moment "tiemporestante" was saved, in epoch seconds (older saves:
/// "h:m:s", the local time of day without zero padding).
inline constexpr std::string_view ULTIMO_TIEMPO_GUARDADO = "ultimotiempoguardado";
/// text, epoch seconds of the last daily gift claimed; absent: none taken yet.
inline constexpr std::string_view ULTIMO_TIEMPO_GUARDADO_DAILY = "ultimotiempoguardadoDaily";
/// text, epoch seconds of the last daily bonus claimed; absent: none taken yet.
inline constexpr std::string_view ULTIMO_TIEMPO_GUARDADO_DAILY_REWARD =
    "ultimotiempoguardadoDailyReward";
/// text array of 5: "golesJugador golesRival nombreRival", oldest first, "" after the last.
inline constexpr std::string_view PARTIDOS_FINALIZADOS = "partidosfinalizados";
/// text; absent: the current remote event name is written.
inline constexpr std::string_view EVENT_NAME = "eventname";
/// prefix of "partidoeventoganado<d>" (d 0..6, 0 Monday): bool, absent false.
inline constexpr std::string_view PARTIDO_EVENTO_GANADO_PREFIJO = "partidoeventoganado";
/// bool; absent false: the event's final prize is due when true.
inline constexpr std::string_view EVENT_PRIZE_RECEIVED = "eventPrizeReceived";
/// int 1, written when a tournament match ends; nothing reads it.
inline constexpr std::string_view PRIMERA_VEZ = "primeravez";

// ------------------------------------------------------------ the defaults
inline constexpr std::string_view DEFAULT_TEAM_NAME = "Kickvale";
inline constexpr int DEFAULT_SOUND = 1;
inline constexpr int AUTO_DEFAULT = 0;
inline constexpr std::string_view DEFAULT_ID_POS = "_442";
/// What the match plays when "idPos" holds an empty text.
inline constexpr std::string_view ID_POS_WHEN_EMPTY = "_424";
inline constexpr int DEFAULT_ID = 5;
inline constexpr int DEFAULT_EQUIPPED = 1;
inline constexpr std::string_view KIT_BOUGHT_VALUE = "comprada";
inline constexpr std::string_view DEFAULT_TIME_LEFT = "02:00:00";
inline constexpr int FINISHED_MATCHES_KEPT = 5;
inline constexpr int EVENT_DAYS = 7;

/// "Equipacion" + n.
std::string KitKey(int numEquipacion);
/// "partidoeventoganado" + dia.
std::string EventMatchWonKey(int dia);

/// Writes the values the game writes when they are absent: "sonido" 1,
/// "idPos" "_442", "Equipada" 1 and "Equipacion1" "comprada". Keys already
/// present are left alone. The team name is not written here: its absence is
/// what makes the main menu ask for one.
void EnsureDefaults(PlayerPrefs& p = Game().prefs());

// ------------------------------------------------------------ typed access
/// The stored team name, or "" when none was ever chosen.
std::string NombreEquipo(const PlayerPrefs& p = Game().prefs());
void SetNombreEquipo(std::string_view nombre, PlayerPrefs& p = Game().prefs());
bool AbrePrimeraVez(const PlayerPrefs& p = Game().prefs());
void MarcarAbrePrimeraVez(PlayerPrefs& p = Game().prefs());
bool Sonido(const PlayerPrefs& p = Game().prefs());
void SetSonido(bool activo, PlayerPrefs& p = Game().prefs());
bool Auto(const PlayerPrefs& p = Game().prefs());
void SetAuto(bool automatico, PlayerPrefs& p = Game().prefs());
/// The stored formation name; "_442" when absent, "" kept as stored.
std::string IdPos(const PlayerPrefs& p = Game().prefs());
void SetIdPos(std::string_view formacion, PlayerPrefs& p = Game().prefs());
int Id(const PlayerPrefs& p = Game().prefs());
void SetId(int id, PlayerPrefs& p = Game().prefs());
int Equipada(const PlayerPrefs& p = Game().prefs());
void SetEquipada(int numEquipacion, PlayerPrefs& p = Game().prefs());
bool EquipacionComprada(int numEquipacion, const PlayerPrefs& p = Game().prefs());
void MarcarEquipacionComprada(int numEquipacion, PlayerPrefs& p = Game().prefs());
/// 0 when no reward player is pending.
int IdJugadorRecompensa(const PlayerPrefs& p = Game().prefs());
void SetIdJugadorRecompensa(int idJugador, PlayerPrefs& p = Game().prefs());
bool VentanaSubirNivel(const PlayerPrefs& p = Game().prefs());
void MarcarVentanaSubirNivel(PlayerPrefs& p = Game().prefs());
std::string TiempoRestante(const PlayerPrefs& p = Game().prefs());
void SetTiempoRestante(std::string_view hhmmss, PlayerPrefs& p = Game().prefs());
std::string UltimoTiempoGuardado(const PlayerPrefs& p = Game().prefs());
void SetUltimoTiempoGuardado(std::string_view hms, PlayerPrefs& p = Game().prefs());
std::string UltimoTiempoGuardadoDaily(const PlayerPrefs& p = Game().prefs());
void SetUltimoTiempoGuardadoDaily(std::string_view fecha, PlayerPrefs& p = Game().prefs());
std::string UltimoTiempoGuardadoDailyReward(const PlayerPrefs& p = Game().prefs());
void SetUltimoTiempoGuardadoDailyReward(std::string_view fecha, PlayerPrefs& p = Game().prefs());
/// Always 5 entries, padded with "".
std::vector<std::string> PartidosFinalizados(const PlayerPrefs& p = Game().prefs());
void SetPartidosFinalizados(const std::vector<std::string>& entradas, PlayerPrefs& p = Game().prefs());
std::string EventName(const PlayerPrefs& p = Game().prefs());
void SetEventName(std::string_view nombre, PlayerPrefs& p = Game().prefs());
/// `dia` 0..6 (0 is Monday); days outside read false and are not written.
bool PartidoEventoGanado(int dia, const PlayerPrefs& p = Game().prefs());
void SetPartidoEventoGanado(int dia, bool ganado, PlayerPrefs& p = Game().prefs());
bool EventPrizeReceived(const PlayerPrefs& p = Game().prefs());
void SetEventPrizeReceived(bool pendiente, PlayerPrefs& p = Game().prefs());
void MarkFirstTime(PlayerPrefs& p = Game().prefs());

}  // namespace cancha::pref
