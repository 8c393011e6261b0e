#pragma once
// GameLogic: the match controller, one per match scene, found through the
// game context (Game().FindPart<GameLogic>()).
//
// It builds both teams when the match starts, keeps the score, the clock,
// the half, the ball carrier and the flags through which the match parts
// talk, and runs the fixed sequences: kick-off, half time, full time and the
// skipped match. It does not decide play: the match event machine (made by
// `makeEventMachine`) drives it and calls the operations below.
//
// Timing: the clock ticks every `actualizacionTiempo` seconds of scaled time
// (a timed call), the carrier's drain and the keeper-on-the-ground countdown
// are routines on scaled time, so a pause (time scale 0) holds all of them.
//
// What the controller needs from around the match (the game manager's mode
// flags, the weekly-event settings, preferences, the store, music) comes in
// one ConfigPartido, filled from the game manager by the career layer
// (career/match_config.h), or by a test or the headless simulator directly. Panels are reached through MatchUi.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "match/animation_manager.h"
#include "match/campo.h"
#include "match/config_partido.h"
#include "match/match_ui.h"
#include "match/contest_rules.h"
#include "platform/core/game_context.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/vec2.h"

namespace cancha {

class JugadorCampo;
class PorteroCampo;
class IAController;
class PlayerController;

/// One tackler of the current duel with his choice.
struct TacklerChoice {
  JugadorCampo* jugador = nullptr;
  TiposAccion accion = TiposAccion::Ninguna;
  std::optional<Habilidad> habilidad;
};

class GameLogic : public Component {
 public:
  static constexpr float DURACION_REAL_PARTE_EN_SEGUNDOS = 100.0f;
  static constexpr float DURACION_PARTE_JUEGO_EN_MINUTOS = 45.0f;
  static constexpr int GASTO_ENERGIA_POR_SEG_CORRER = 1;
  static constexpr int GASTO_ENERGIA_PASE_NORMAL = 5;
  static constexpr int GASTO_ENERGIA_REGATE = 5;
  static constexpr int GASTO_ENERGIA_CHUTAR_NORMAL = 10;
  static constexpr int GASTO_ENERGIA_ATAJAR = 5;
  static constexpr int GASTO_ENERGIA_AGUANTAR = 0;
  static constexpr int GASTO_ENERGIA_ENTRAR = 5;
  static constexpr float RADIUS_SPHERE_COLLIDER = 0.3f;
  static constexpr const char* JUGADORES_PARENT_NAME = "Jugadores";
  /// Clock period: 100 s of play for 45 minutes.
  static constexpr float CLOCK_TICK_PERIOD = 2.2222223f;
  static constexpr float ENERGY_DRAIN_PERIOD = 2.0f;
  static constexpr int KEEPER_DOWN_SECONDS = 15;
  static constexpr int HALF_TIME_ENERGY = 30;
  static constexpr const char* CLOCK_TICK_CALL = "ActualizaTiempo";

  GameLogic();
  ~GameLogic() override;

  // ---- configuration (set before the scene starts)
  ConfigPartido config;
  /// Adds a fresh match event machine component to the given object (at the
  /// match start and at the second-half kick-off). Unset: the match runs
  /// without one.
  std::function<void(GameObject&)> makeEventMachine;
  /// The object the event machine lives on (the match scene's "NPCPartido").
  GameObject* eventMachineObject = nullptr;
  /// Parent of the 22 players (the pitch's pivote); none: found at start.
  GameObject* playersParent = nullptr;
  /// Parent of the pass-panel icons; none: icons are made under this object.
  GameObject* passIconsParent = nullptr;

  /// The screens; never null (a do-nothing MatchUi until the screens set theirs).
  MatchUi& gui() const { return *gui_; }
  /// Not owned; nullptr restores the do-nothing one.
  void SetMatchUi(MatchUi* ui);

  // ---- teams
  Equipo equipoJugador;
  Equipo equipoCPU;
  /// The user's starters as loaded (JugadorCampo::datos points into it).
  std::deque<Jugador> datosJugadoresEquipoJugador;
  /// The CPU starters as built (JugadorCampo::datos points into it).
  std::deque<Jugador> datosJugadoresEquipoCPU;
  std::vector<JugadorCampo*> jugadoresEquipoJugador;
  std::vector<JugadorCampo*> jugadoresEquipoCPU;
  std::vector<GameObject*> jugadoresEquipoJugadorUI;
  std::vector<GameObject*> jugadoresEquipoCPUUI;
  Campo* campo = nullptr;

  // ---- play state
  JugadorCampo* jugadorPosesion() const { return jugadorPosesion_; }
  JugadorCampo* jugadorTarjeta = nullptr;
  JugadorCampo* jugadorObjetivoPase = nullptr;
  GameObject* jugadorObjetivoPaseUI = nullptr;
  JugadorCampo* oponenteActual = nullptr;
  std::vector<JugadorCampo*> oponentesEnTrayectoriaPase;
  std::vector<TacklerChoice> oponentesQueEntran;
  TiposAccion accionActual = TiposAccion::Ninguna;
  std::map<JugadorCampo*, TiposAccion> accionesPorJugador;
  int golesJugador = 0;
  int golesCPU = 0;
  int numeroParte = 1;
  int tiempoPartido = 0;
  float actualizacionTiempo = CLOCK_TICK_PERIOD;
  bool tiempoParado = true;
  bool esperando = true;
  bool esDescanso = false;
  bool esFinPartido = false;
  bool esGol = false;
  bool SaqueInicial = true;
  bool isFinParte = false;
  bool isEntrada = false;
  bool controlManual = true;
  /// The carrier runs at the goal: the only time his contacts can become a
  /// tackle. His circle hands out Stay contacts only while this is set, as
  /// they matter to nobody else.
  bool corriendoFrente() const { return corriendoFrente_; }
  void SetCorriendoFrente(bool on);
  /// Clip-start notices (raised by the cinematic queue).
  ClipNotices notices;
  bool animacionTerminada = false;
  bool porteroensuelo = false;
  bool latieneportero = false;
  bool rompered = false;
  std::string musicaAtaque;
  std::string musicaDefensa;
  int idEquipoFalso = 5;
  bool joystickUsed = true;
  /// The last music asked for (read by tests and the headless runner).
  std::string musicPlaying;

  AnimationManager* aniManager = nullptr;
  /// Found in the scene at start when not set.
  IAController* iaController = nullptr;
  /// The user's buttons; created with the controller, lives as long as it.
  PlayerController* playerController = nullptr;
  /// False: Start builds nothing (a bare controller for tests of one part).
  bool buildOnStart = true;

  // ---- building the match
  void InitPartido();
  /// Creates one on-field player for `j` (a record in one of the data lists).
  JugadorCampo& InicializaJugadorEnCampo(Jugador& j);
  void ReposicionaJugadores();
  void InicializarJugadorEnPnPasar();

  // ---- running it
  void Sacar();
  void SetJugadorPosesion(JugadorCampo* jc);
  void CambiarAudioAtaqueDefensa(JugadorCampo* nuevoJC, bool force);
  void SetEsperando(bool esperar);
  bool IsEsperando() const { return esperando; }
  void setPorteroensuelo(bool activo);
  void ActualizaTiempo();
  bool CompruebaFinParte();
  /// True (and clears it) when the notice of `clip` is set.
  bool ConsumirAviso(AnimClip clip);
  /// Whether ConsumirAviso(clip) would succeed now; changes nothing.
  bool HasNotice(AnimClip clip) const;
  /// Raises a notice (the cinematic queue's binding calls it).
  void LanzaAviso(ClipNotice aviso);
  bool& NoticeFlag(ClipNotice aviso);
  /// Clears `corriendoFrente` and the eight notices.
  void ResetAvisos();
  void AnimacionTerminada() { animacionTerminada = true; }
  void NotificaJugadoresContinuar();
  void ActualizarMarcador();
  void ActualizarEnergiaFinPartido();
  void FinPartido();
  void SkipMatch();
  void JoystickUsado() { joystickUsed = true; }
  /// Team id of the carrier; 0 when nobody carries.
  int idEquipoPosesion() const;
  /// True in the first half (the user's team on the left).
  bool estaJugadorEnLadoIzquierdo() const { return numeroParte == 1; }
  /// The keeper of the team not in possession.
  PorteroCampo* porteroAChutar() const;

  // ---- searches the movement needs, answered by the contest rules
  /// The keeper of the other team; none when it has none.
  PorteroCampo* PorteroObjetivo(const JugadorCampo* jugadorCampo) const;
  /// The opponent nearest to `origen` (keepers included); `origen` when
  /// that team is empty.
  JugadorCampo* CalcularOponenteMasCercano(JugadorCampo* origen) const;
  /// CalcularOponenteMasCercano(origen) == candidate, with as few distances
  /// as it takes (ContestRules::IsNearestTo: `nearer` is its guess).
  bool IsNearestOpponent(JugadorCampo* origen, const JugadorCampo* candidate,
                         size_t* nearer = nullptr) const;
  /// Foot of the perpendicular from P onto the line AB (the rules' own).
  static Vec2 PuntoDeCorteEntreDosRectasPerpendiculares(Vec2 A, Vec2 B, Vec2 P) {
    return ContestRules::PuntoDeCorteEntreDosRectasPerpendiculares(A, B, P);
  }
  /// The `numerocampo` == n player of a team list; none if absent.
  static JugadorCampo* FindByNumber(const std::vector<JugadorCampo*>& players, int n);

  /// Kick-off taker's number for a saved formation name ("" or unknown: as `_442`).
  static int KickOffTakerNumber(std::string_view idPos);
  /// The rule of the skipped match, on its own: returns the final score.
  struct SkipOutcome {
    int userGoals = 0;
    int cpuGoals = 0;
    bool drawnForUser = false;  ///< the draw fell on the user's side
  };
  static SkipOutcome ResolveSkip(float u, float c, int userBefore, int cpuBefore, RandomSource& rng);

  // ---- preferences and services through the config
  std::string GetPref(std::string_view key) const;
  void SetPref(std::string_view key, const std::string& value);
  void PlayMusic(const std::string& track);
  RandomSource& Random();
  /// The event machine component now attached, if any.
  Component* eventMachine() const { return eventMachine_; }
  /// Adds a fresh event machine (through `makeEventMachine`) and
  /// remembers what it added. No factory: nothing happens.
  void AddEventMachine();
  /// Destroys the event machine component, if any.
  void RemoveEventMachine();
  /// The half-time and full-time routines are running / have run.
  bool halfTimeRunning() const { return IsRoutineRunning(halfTimeRoutine_); }
  bool fullTimeRunning() const { return IsRoutineRunning(fullTimeRoutine_); }
  /// Starts the clock's repeated tick now (done by InitPartido).
  void StartClock();

  // ---- engine callbacks
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine GastaEnergiaCorrer();
  Routine PorteroLevantarse();
  Routine Descanso();
  Routine FinTiempo();
  void BuildCpuTeam();
  void CompleteEventPlayer(Jugador& j);
  void FillMissingStarters(std::deque<Jugador>& players, int teamId, bool isCpu);
  void ChooseMusic();
  bool ConsumeKickOffPress();
  void QueueClip(AnimClip clip, JugadorCampo* jc = nullptr,
                 const std::optional<std::string>& comment = std::nullopt);

  std::unique_ptr<PlayerController> ownPlayerController_;
  JugadorCampo* jugadorPosesion_ = nullptr;
  bool corriendoFrente_ = false;
  NullMatchUi emptyUi_;
  MatchUi* gui_ = &emptyUi_;
  Component* eventMachine_ = nullptr;
  // Used only when the config brings no generator; a stream of the run's
  // seed like every other source.
  RandomSource ownRandom_{SeedFor(Game().seed(), SeedStream::Controller)};
  RoutineHandle drainRoutine_;
  RoutineHandle keeperRoutine_;
  RoutineHandle halfTimeRoutine_;
  RoutineHandle fullTimeRoutine_;
  bool matchStarted_ = false;
  uint64_t sequenceSubscription_ = 0;
};

}  // namespace cancha
