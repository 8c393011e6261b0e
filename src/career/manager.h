#pragma once
// Manager: the game manager. The one component that lives from the first
// frame to the last, on a persistent object of the initial scene. It keeps
// what the scenes share (the loaded squad, powers, tournaments, totals and
// statistics; the opponent and the mode of the next match; rewards handed
// from one screen to the next), loads every scene behind the loading panel
// and the fade, and prepares each arrival (the main menu's panel, the team
// name prompt, the prize windows).
//
// It also owns the career operations, the only code that changes the saved
// career: the match settlement, career advance, reward players, energy,
// levels, bottles, kits, slots, purchases, sales and the currency writers.
// Each of those changes the database in ONE transaction first and touches
// memory only after the commit, so a failed statement leaves memory and file
// as they were, and reloading from the file always gives what memory holds.
//
// Not for: drawing anything. Screens hold references into `jugadores`,
// `torneos()` and friends (stable: they are deques that only grow) and call
// the operations here.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/operations.h"
#include "career/screen_hooks.h"
#include "data/cargar_bbdd.h"
#include "data/records.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace cancha {

struct ShopPurchase;
struct RandomPrize;

class Manager : public Component {
 public:
  // ---- scenes (build indexes)
  static constexpr int SCENE_ESCENA_INICIAL = 0;
  static constexpr int SCENE_MAIN_MENU = 1;
  static constexpr int SCENE_GESTION_EQUIPO = 2;
  static constexpr int SCENE_PARTIDO = 3;
  /// Reserved; no transition of the game loads it.
  static constexpr int SCENE_GIVE_ONLINE_REWARD = 4;
  /// Demo match scene; a run with `partidoFalso` prepares the demo instead.
  static constexpr int SCENE_PARTIDO_FALSO = 7;

  static constexpr int LATEST_DATABASE_VERSION = ::cancha::LATEST_DATABASE_VERSION;
  static constexpr int ID_EQUIPO_JUGADOR = ::cancha::ID_EQUIPO_JUGADOR;
  /// Team id of a player that belongs to no squad (sold, or parked on the market).
  static constexpr int kNoTeamId = ::cancha::kNoTeamId;
  /// The squad never holds more players than this.
  static constexpr int MAX_SQUAD_PLAYERS = 16;
  /// The team the demo match is played against.
  static constexpr int DEMO_TEAM_ID = 8;
  /// The opponent before which the team-name prompt appears.
  static constexpr int NAME_PROMPT_TEAM_ID = 4;
  /// Frame rate asked of the engine at wake-up.
  static constexpr int TARGET_FRAME_RATE = 300;
  /// Fixed waits around every load, and the delay of the prize windows.
  static constexpr float LOADING_WAIT = 0.3f;
  static constexpr float PRIZE_WINDOW_WAIT = 0.2f;
  /// Progress at which a held scene load is ready for activation.
  static constexpr float PROGRESS_DONE = 0.9f;
  /// Time base of the fade, in seconds.
  static constexpr float FADE_BASE_SECONDS = 10.0f;
  /// Object names the scene-loaded handler looks for.
  static constexpr std::string_view GUI_MENU_LOGIC = MenuPanels::GAME_OBJECT_NAME;
  static constexpr std::string_view GUI_HEADER_LOGIC = HeaderWindows::GAME_OBJECT_NAME;
  /// Names of the timed window calls.
  static constexpr std::string_view HEADER_WINDOW_DELAY = "MostrarventanaHeader";
  static constexpr std::string_view HEADER_EVENT_WINDOW_DELAY = "MostrarventanaHeaderEvento";
  /// Message keys the manager opens on the header.
  static constexpr std::string_view kTournamentPrizeWindow = "VentanaPremioTorneo";
  static constexpr std::string_view kEventPrizeWindow = "ventana_premio_evento";

  Manager();
  ~Manager() override;

  // =================================================================== state
  // Loaded records. `jugadores` is every row of the table (squad, CPU players,
  // market), reloaded after each purchase.
  PlayerList jugadores;

  /// All powers; loaded on first read, never reloaded.
  PowerTable& habilidades();
  void SetPowers(PowerTable valor);
  /// All tournaments in id order; loaded on first read, kept in step after.
  TournamentList& torneos();
  void SetTournaments(TournamentList valor);
  /// The user's totals; loaded on first read, reloaded at start-up.
  ObjetoPlayerPref& objetoplayer();
  void SetObjetoplayer(ObjetoPlayerPref valor);
  /// Career statistics; loaded on first read, replaced after each increment.
  Estadisticas& estadisticas();
  void SetStatistics(Estadisticas valor);

  ObjetoFinPartido objetoFinPartido;
  /// The CPU team to be played next (tournament or demo); the empty team at first.
  Equipo equipoActual;
  int idEquipoCPU = 0;
  int actualIdTorneo = 0;
  TeamList partidosDelActualTorneo;
  /// The map entry selected on the tournament map.
  Equipo partidoActualDelTorneo;
  /// Index (id - 1) of the tournament just opened by a win.
  int torneoRegalo = 0;
  /// Coin prize of the tournament being completed.
  int monedasPremioTorneo = 0;
  bool esEmpateDerrota = false;
  bool isPartidoGanado = false;
  bool juegaPorPrimeraVez = false;
  bool esOnline = false;
  bool esEvento = false;
  /// Coin prize of a generated online rival.
  int division = 1;
  /// Stays 0: the online score is not kept (ActualizarScoreOnline).
  int ScoreOnline = 0;
  std::string nombreequipo;
  bool partidoFalso = false;
  std::optional<PartidoFinalizado> partidoOnlineFinalizado;
  bool partidoFinalizadoGuardado = false;
  bool partidoSaltado = false;
  int partidoSaltadoLoseReward = 0;
  std::vector<Jugador> jugadoresEvento;
  int currentDayOfWeek = 0;
  /// Shared source of the event team and the match skip.
  RandomSource randomGen;
  RewardType randomRewardType = RewardType::moneda;
  std::optional<Jugador> randomRewardPlayer;
  int randomRewardEquipment = 0;
  bool ofertaObtenida = false;
  bool ofertaObtenidaReward = false;
  bool esProfile = false;
  bool esTienda = false;
  int randomRewardQuantity = 0;
  std::string tipoReward;
  bool isCambiandoFormacion = false;
  /// The header of the current scene (scenes 1 and 2), or nullptr.
  HeaderWindows* guiHeader = nullptr;
  /// The loading panel (shown while a scene loads) and the fade overlay.
  GameObject* pnLoading = nullptr;
  FadeScreen* spFadeNegro = nullptr;
  /// Build index of the scene loaded last.
  int levelActual = 0;
  std::shared_ptr<AsyncLoad> async;
  bool estaCargando = false;
  std::string GPG_myName;
  /// Set when the last team of the last tournament has been beaten: there is
  /// no next opponent, and the career is over (replays stay possible).
  bool careerCompleted = false;
  /// Interface language chosen at start-up from the device language.
  std::string interfaceLanguage = "English";

  // ============================================================ scene flow
  /// Starts the scene-load routine; returns at once.
  void CargarEscena(int levelACargar);
  /// The scene-loaded handler (subscribed while the manager is enabled).
  void EscenaCargada(int scene);
  /// Fades the overlay: towards opaque before a load, back to transparent
  /// after it.
  Routine HacerFadeEscena(bool ponerEnNegro);
  /// Opens the tournament-prize window on the header.
  void MostrarventanaHeader();
  /// Credits the event's final prize (CollectEventFinalPrize) and opens its window.
  void MostrarventanaHeaderEvento();

  // ============================================================ look-ups
  void InitializeEquipo();
  void InitializePartidosParaElTorneoActual();
  /// The hand-over of a tournament match, the one way every road (the map's
  /// match window, the first match of a new career, --match) names the next
  /// opponent: `rival` becomes the match scene's opponent (`idEquipoCPU`,
  /// `equipoActual`), its tournament the current one (its list read when it
  /// was another's or not read yet), its row the current match of that
  /// tournament and its id the end screen's match; the mode is a tournament
  /// match (neither online nor the event). Memory only: nothing is saved.
  void HandOverTournamentMatch(const Equipo& rival);
  /// First squad player in slot `numCampo`, or nullptr. With `SinEstrellas`
  /// the stars of the found player are copied into CantidadEstrellas().
  Jugador* RecuperarJugador(int numCampo, bool SinEstrellas);
  /// First player with that id; the empty player when none.
  Jugador& RecuperarJugadorPorId(int idJugador);
  /// First player with that id, or nullptr.
  Jugador* RecuperarJugadorActual(int idJugador);
  /// The user's players, in list order.
  std::vector<Jugador*> RecuperarJugadoresVenta();
  /// Players tagged "titular" (any team).
  int RecuperarJugadoresCampo() const;
  /// Players of the user's squad.
  int CalcularJugadoresEquipoUsuario() const;
  /// Sum of `valorglobal` of team `idequipo`, divided by 11 (remainder dropped).
  int DevolverValorGlobalEquipo(int idequipo) const;
  /// Body picture for a skin and a position ("Gestion_Cuerpo01".."04").
  static std::string RetornarCuerpo(std::string_view piel, std::string_view posicion);
  /// The lineup editor's shared star count (written by RecuperarJugador).
  static int& CantidadEstrellas();

  // ============================================================ bookkeeping
  /// Career advance after a first win over `equipoActual`: the next team
  /// becomes the opponent, and beating the last team of a tournament opens
  /// the next one and pays the finished one's prize. Beating the very last
  /// team sets `careerCompleted` and pays the last prize instead.
  void ActualizarPartidoGanado();
  /// Hands a reward player to the squad (bench), or parks him in tournament
  /// 1's market when the squad is full. Unknown ids change nothing.
  void ActualizarJugadorRecompensa(int idJugadorRecompensa, bool masDe15Jugadores,
                                   int _numeroCampo);
  void ActualizarEnergiaDespuesPartido(int idJugadorAux, int energiaActualAux);
  void ActualizarEnergiaTodosLosJugadores();
  void ActualizarJugadorAlSubirExperiencia(int IdJugador, int ValorExperienciaActual,
                                           int ValorEnergiaActual, int ValorNivelActual);
  /// Memory only; written later by ActualizarAtributoJugadorBBDD.
  void ActualizarJugadorAlSubirNivel(int IdJugador, int ValorExperienciaActual,
                                     int ValorEnergiaActual, int ValorNivelActual);
  /// Memory only; returns the new rating (0 when the id is unknown).
  int ActualizarAtributoJugador(int IdJugador, std::string_view Atributo, int ValorAtributo);
  void ActualizarAtributoJugadorBBDD(int IdJugador, int valorGlobalActualizado);
  OperationResult ActualizarNumeroCampo(int NumeroCampoOriginal, int NumeroCampoDestino,
                                        bool _originalVacio, bool _destinoVacio);
  /// Price in coins; halved for a sale. 0 for an unknown id.
  int CalcularPrecioJugador(int IdJugador, bool venta);
  /// Market section `torneoRecibido` (players tagged with that number).
  std::vector<Jugador*> RecuperarJugadorTorneo(int torneoRecibido);
  /// Returns the new player's id, 0 when nothing was bought, 999 when the
  /// squad is full. Without `randomReward` the coins must cover the price; a
  /// reward (`randomReward`) is free. The market entry goes off sale ("999")
  /// in the same transaction as the new row and the charge.
  int ActualizarCompraFichaje(int JugadorRecibido, bool randomReward);
  /// Smallest slot from 1 up that no squad player uses.
  int FreeSlot() const;
  /// Smallest bench slot (12 to 16) no squad player uses; FreeSlot() when
  /// the bench is full.
  int FreeBenchSlot() const;
  /// The purchase without the checks; `cobrar` false for a reward, which is free.
  int RealizarCompra(int JugadorRecibido, bool cobrar = true);
  /// Takes a market entry off sale (already done by a purchase; harmless twice).
  void ActualizarJugadorComprado(int IdJugador);
  /// Returns the slot the sold player leaves; 0 (nothing sold) when he is not
  /// in the squad or the squad is down to eleven.
  int BorrarYActualizarJugadorAlVender(int idJugadorRecibido);
  /// Currency writers: the new total (never below 0) to the file, then memory.
  void ActualizarPlayerPrefMonedas(int monedas);
  void ActualizarPlayerPrefPoder(int poder);
  void ActualizarPlayerPrefBotellaAzul(int botellas);
  void ActualizarPlayerPrefBotellaRoja(int botellas);
  void ActualizarPlayerPrefIdDaily();
  /// No effect: the online score is not kept.
  void ActualizarScoreOnline(int score);
  /// Adds 1 to a statistics column and keeps the reloaded totals.
  void ActualizarEstadisticas(std::string_view estadistica);

  // ==================================================== career operations
  // Each one checks, writes in one transaction, updates memory after the
  // commit and says how it went (see operations.h). The void bookkeeping
  // calls above run as operations too; lastOperation() tells how they went.

  /// What memory takes after a commit.
  using AfterCommit = std::function<void()>;
  /// The frame of every operation: `write` writes on an open transaction
  /// and returns what memory takes after the commit. Any failure rolls back,
  /// reloads memory from the file, logs and returns the failure carrying
  /// `messageKey` (a localisation key).
  OperationResult RunOperation(std::string_view name, std::string_view messageKey,
                               const std::function<AfterCommit()>& write);
  /// How the last operation went.
  const OperationResult& lastOperation() const { return lastOperation_; }

  /// A match scene starts: the next settlement belongs to it.
  void StartMatch();
  /// Settles a finished match in one transaction (totals, statistics,
  /// energies, prize player, career advance and tournament prize). A second
  /// call for the same match changes nothing and returns the first result.
  SettlementResult SettleMatch(const MatchSettlement& settlement);
  bool matchSettled() const { return matchSettled_; }

  /// A released level-up hold: experience, energy and level with the power left.
  OperationResult SaveExperience(int IdJugador, int ValorExperienciaActual, int ValorEnergiaActual,
                                     int ValorNivelActual, int poder);
  /// A level gained and its points spent: the player's working copy, his
  /// rating and the power left, together.
  OperationResult LevelUpPlayer(int IdJugador, int valorGlobalActualizado, int poder);
  /// One blue bottle fills one squad player.
  OperationResult UseBlueBottle(int IdJugador);
  /// One blue bottle in a match: the bottle and the player's new energy.
  OperationResult UseBlueBottleInMatch(int IdJugador, int energia);
  /// One red bottle fills the whole squad.
  OperationResult UseRedBottle();
  OperationResult BuyRedBottleWithPower(int precioPoder);
  /// The squad energy countdown's refill.
  OperationResult SaveTeamFill();
  /// Energies of players (id, energy).
  OperationResult SaveEnergies(const std::vector<std::pair<int, int>>& energies);
  /// Buys kit `numEquipacion` for `price` coins and wears it.
  OperationResult ComprarEquipacion(int numEquipacion, int price);
  /// Wears an owned kit.
  OperationResult WearKit(int numEquipacion);
  /// Opens the market tier of tournament `torneoFichaje` for `poderAumentado` power.
  OperationResult OpenMarketTier(int torneoFichaje, int poderAumentado);
  /// New totals (coins, power, bottles, market tier), never below 0.
  OperationResult ChangeTotals(const ObjetoPlayerPref& newTotals);
  /// The weekly event's final prize: `monedas` coins, once per event. Refused
  /// when the prize is not due ("eventPrizeReceived" false); the flag is
  /// cleared only after the coins are saved, so a quit in between keeps it due.
  OperationResult CollectEventFinalPrize(int monedas);
  // ---- the header's shop, daily gift, bonus and team name
  /// Buys a shop item for coins (or, when its coin price is 0, for power);
  /// a gift item costs nothing. Refused with "CommentMonedas" when the user
  /// has too little.
  OperationResult BuyShopItem(const ShopPurchase& item);
  /// Claims the daily gift of calendar day `day` at `now` (epoch seconds):
  /// its coins and power, the day index and the claim moment together.
  /// Refused when it was claimed already in this run.
  OperationResult ClaimDaily(const DailyReward& day, int64_t now);
  /// Claims the day's bonus (what the bonus draw gave) at `now`. Refused
  /// when it was claimed already in this run.
  OperationResult ClaimBonus(const RandomPrize& prize, int64_t now);
  /// Stores a new team name (see team_name.h); refused with
  /// "nombre_invalido" when the text is not a name.
  OperationResult SaveTeamName(std::string_view name);
  /// Drops what screens moved ahead in memory without saving (a level
  /// waiting for its points when its screen closes): memory = file.
  void DiscardUnsavedChanges() { ReloadFromStore(); }
  /// Start-up: preferences that follow file rows (worn kit, first match
  /// played) are made to agree with the file.
  void ReconcileWithStore();

  /// Rating from the five attributes by position; `current` for other positions.
  static int ComputeOverallRating(std::string_view position, int velocidad, int defensa, int pase,
                                 int regate, int disparo, int current);
  /// The price table: stars, power in the first slot, rating.
  static int PriceFromTable(int stars, bool hasPower, int overall);

  // ============================================================ component
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  Routine StartUp();
  Routine PrepareDemoMatch();
  Routine CargaEscenaCorutina(int levelACargar);
  // The wait predicates capture only `this`: a predicate that owns heap
  // state is destroyed twice by the compiler we build with when the wait is
  // written as a temporary inside co_await.
  bool LoadFinished() const;
  HeaderWindows* FindHeader() const;
  MenuPanels* FindMenu() const;
  void ChooseLanguage();
  /// Re-reads `jugadores` from the store, updating rows in place.
  void ReloadPlayers();
  /// After a failed operation: players, totals and statistics as the file holds them.
  void ReloadFromStore();

  // Pieces of the operations: write on the open transaction, return what
  // memory takes after the commit. `op` carries the totals being worked out.
  AfterCommit WriteAdvance(ObjetoPlayerPref& op);
  AfterCommit WriteRewardPlayer(int idJugador, bool masDe15Jugadores, int numeroCampo, bool* parked);
  AfterCommit WriteEnergies(const std::vector<std::pair<int, int>>& energies);
  AfterCommit WriteSquadRefill();
  AfterCommit WriteExperience(int IdJugador, int ValorExperienciaActual, int ValorEnergiaActual,
                              int ValorNivelActual);
  AfterCommit WriteStatistic(std::string_view statistic, int amount);
  /// Writes the totals `newTotals` changes against memory; `writePower` writes
  /// the power even when memory already holds it (spent by a hold).
  AfterCommit WriteTotals(const ObjetoPlayerPref& newTotals, bool writePower = false);

  OperationResult lastOperation_;
  bool matchSettled_ = false;
  SettlementResult lastSettlement_;

  bool duplicate_ = false;
  int subscription_ = 0;
  int loadingId_ = 0;
  RoutineHandle currentFade_;
  std::optional<PowerTable> habilidades_;
  std::optional<TournamentList> torneos_;
  std::optional<ObjetoPlayerPref> objetoplayer_;
  std::optional<Estadisticas> estadisticas_;
};

}  // namespace cancha
