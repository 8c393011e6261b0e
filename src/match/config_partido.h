#pragma once
// ConfigPartido: everything the match controller reads from around the
// match, as one plain struct. The match engine knows nothing of the career
// or the screens: the app fills this from the game manager (see
// career/match_config.h), tests and the headless simulator fill it directly.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "match/match_services.h"
#include "platform/core/random.h"

namespace cancha {

/// Everything the controller reads from around the match. Unset hooks fall
/// back to the in-memory defaults noted on each.
struct ConfigPartido {
  /// The store the teams are read from. None: the teams below must be given.
  MatchStore* store = nullptr;

  // ---- the game manager's mode flags and hand-over state
  bool esOnline = false;
  bool esEvento = false;
  bool partidoFalso = false;   ///< demo match against team `idEquipoFalso`
  bool partidoSaltado = false;
  bool juegaPorPrimeraVez = false;
  int idEquipoCPU = 0;
  Equipo equipoActual;                 ///< the chosen opponent (online prizes)
  std::vector<Jugador> jugadoresEvento;  ///< the event rival's starters
  std::string userTeamName;     ///< the user's own team name

  // ---- weekly-event remote settings
  int eventPrizeCoins = 0;       ///< the day prize's coins (by progress)
  int eventPrizePower = 0;         ///< the day prize's power
  int eventPrizeBottles = 0;       ///< the day prize's blue bottles
  int playerPrizeDay = -1;         ///< "DiaJugador(0-6)"
  std::string playerPrizeFace;     ///< "PremioJugador" (a face)
  int weekday = 0;                 ///< today's weekday, 0..6
  std::string eventDayKeyPrefix = "partidoeventoganado";  ///< prefix of the day flags

  // ---- explicit teams (headless simulator and tests); they win over the store
  std::optional<Equipo> equipoJugador;
  std::optional<Equipo> equipoCPU;
  std::optional<std::vector<Jugador>> userStarters;
  std::optional<std::vector<Jugador>> cpuStarters;

  /// Music and effects. None: silent (the controller still keeps
  /// `musicPlaying`).
  MatchSound* sound = nullptr;

  /// The game manager's shared generator (event team, skipped match). None: a
  /// generator of the controller's own.
  RandomSource* random = nullptr;

  // ---- hooks into the game manager and the platform
  std::function<std::string(std::string_view key)> getPrefString;      ///< default: `prefs`
  std::function<void(std::string_view key, const std::string& v)> setPrefString;
  std::function<void(std::string_view key, bool v)> setPrefBool;       ///< default: `prefs` "1"/"0"
  std::function<Jugador(int idjugador)> recuperarJugadorPorId;        ///< default: empty player
  std::function<void(int idjugador, int energia)> actualizarEnergiaDespuesPartido;  ///< default: nothing
  std::function<int(int idEquipo)> devolverValorGlobalEquipo;         ///< default: loaded starters
  std::function<void(std::string_view estadistica)> actualizarEstadisticas;  ///< default: nothing
  std::function<void(bool)> setPartidoSaltado;
  std::function<void(bool)> setJuegaPorPrimeraVez;
  /// Reads (and clears) the user's kick-off flag. Default: the controller's
  /// PlayerController (`botonSacarPulsado`).
  std::function<bool()> consumeKickOffPress;

  /// In-memory preferences used when the hooks are unset.
  std::map<std::string, std::string, std::less<>> prefs;
};

}  // namespace cancha
