#pragma once
// CargarBBDD: the database store. Puts the working copy of the game database
// in place at start-up, opens it, brings it up to LATEST_DATABASE_VERSION, and
// offers one operation per statement the game needs.
//
// What it is for: every read and write of lasting game data. What it is not:
// a cache (the game manager keeps the loaded lists) nor an engine component
// (the game manager wraps it in its single-instance component).
//
// Every value is bound to a `?` placeholder; no SQL text is built from values,
// so a name with an apostrophe is just a name. Operations made of several
// statements run in one transaction: either all of them land or none does.
// Failures throw DbError and leave the file as it was before the operation.

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/sqlite_db.h"

namespace cancha {

class CargarBBDD {
 public:
  /// File names: the shipped database and the player's working copy.
  static constexpr std::string_view SHIPPED_DB_NAME = "SoccerGamedatabase.db";
  static constexpr std::string_view WORK_DB_NAME = "Soccerdatabase.db";

  /// The version statements. The new version is bound, not spliced in.
  static constexpr std::string_view QUERY_SELECT_VERSION_DB =
      "SELECT database_version FROM playerpref";
  static constexpr std::string_view QUERY_UPDATE_VERSION_DB =
      "UPDATE playerpref SET database_version = ?;";

  /// Localisation keys the next screen can show after start-up (LastNotice()).
  static constexpr std::string_view kNoticeDbRecovered = "bbdd_recuperada";
  static constexpr std::string_view kNoticeDbNewer = "bbdd_version_nueva";
  static constexpr std::string_view kNoticeDbCopyFailed = "bbdd_error_copia";
  static constexpr std::string_view kNoticeDbUpgradeFailed = "bbdd_error_actualizar";
  static constexpr std::string_view kNoticeFolderReadOnly = "carpeta_sin_escritura";

  /// How start-up went.
  enum class OpenState {
    Opened,            ///< existing working file opened (and upgraded if it was older)
    CopiedFresh,       ///< first start: the shipped file was copied and opened
    Recovered,         ///< the working file was damaged: moved aside, fresh copy opened
    NewerVersion,    ///< the working file is newer than this game: left alone, not opened
    UpgradeFailed, ///< an upgrade step failed: the file stays at the last good version
    CopyFailed,         ///< the shipped file could not be copied or opened: store closed
    ReadOnly,       ///< the data folder or the working file cannot be written: store
                        ///< closed, nothing touched
  };

  /// True for the states the game can play on (the store is open and writable).
  static bool IsPlayable(OpenState e) {
    return e == OpenState::Opened || e == OpenState::CopiedFresh || e == OpenState::Recovered;
  }

  CargarBBDD() = default;
  CargarBBDD(const CargarBBDD&) = delete;
  CargarBBDD& operator=(const CargarBBDD&) = delete;

  /// Start-up with the game's folders: DataDir()/"Soccerdatabase.db", copied
  /// on first start from BuildAssetsDir()/"SoccerGamedatabase.db".
  OpenState Open();
  /// Start-up with explicit paths (tests, tools).
  OpenState Open(const std::filesystem::path& workFile, const std::filesystem::path& shippedFile);
  /// Opens a file as it is: no copy, no validation, no upgrade (the generator).
  void OpenDirect(const std::filesystem::path& file, bool create = false);
  void Close();

  bool IsOpen() const { return db_.IsOpen(); }
  const std::filesystem::path& WorkingPath() const { return workPath_; }
  OpenState LastState() const { return startState_; }
  /// Localisation key describing the last start-up problem; empty when none.
  const std::string& LastNotice() const { return aviso_; }
  /// Why start-up did not simply open the file (English, for the log and the
  /// terminal); empty when it did.
  const std::string& LastReason() const { return reason_; }
  /// Where a damaged working file was kept (Recovered); empty otherwise.
  const std::filesystem::path& SetAsidePath() const { return setAsidePath_; }
  /// The version a newer file carries (NewerVersion); 0 otherwise.
  int FoundVersion() const { return foundVersion_; }
  /// The connection, for callers that group several operations in a Transaction.
  Database& Db() { return db_; }

  // ------------------------------------------------------------- jugadores
  PlayerList RecuperarJugadoresInicial();
  /// The empty player when there is no such row.
  Jugador RecuperarJugadorporId(int idJugador);
  /// The empty player when no row has that face.
  Jugador RecuperarJugadorPorCara(std::string_view valorCara);
  /// The user's starters for team 1; every player of the team otherwise.
  std::vector<Jugador> RecuperarTitularesPorEquipo(int idEquipo);
  /// What RecuperarTitularesPorEquipo gives for every team, by team id, from
  /// one read of the players' table (the same players in the same order).
  std::map<int, std::vector<Jugador>> StartersOfEveryTeam();
  int RecuperarMaxIdJugador();
  void ActualizarEnergiaTodosLosJugadores();
  void ActualizarEnergiaDespuesPartido(int idJugador, int energiaActual);
  void ActualizarJugadorAlSubirExperiencia(int IdJugador, int ValorExperiencia, int ValorEnergia,
                                           int ValorNivelActual);
  void ActualizarJugadorAlSubirNivel(int IdJugador, int ValorEnergiaActual,
                                     int ValorExperienciaActual, int valorExperienciaMaxima,
                                     int ValorVelocidad, int ValorDefensa, int ValorPase,
                                     int ValorRegate, int ValorDisparo, int ValorGlobal,
                                     int precioMoneda, int precioPoder, int nivelActual);
  void ActualizarJugadorNumeroCampo(int IdJugador, int NumeroCampoDestino,
                                    std::string_view titular);
  void ActualizarjugadorRecompensa(int JugadorRecibido, std::string_view _esTitular,
                                   int _idEquipo, int _numeroCampo);
  void ActualizarJugadorVendido(int idJugador);
  void ActualizarJugadorAlVender(int idJugador);
  void ActualizarJugadorCompradoBBDD(int JugadorRecibido);
  void InsertarCompraFichaje(const Jugador& j);

  // --------------------------------------------------------------- equipos
  /// Throws DbError when the team has no row (callers pass ids that exist).
  Equipo RecuperarEquipo(int idEquipo);
  std::vector<Equipo> RecuperarPartidosParaElTorneo(int idTorneo);
  /// Team `idequipo` becomes reachable and the prize of `idequipo` - 1 is spent.
  void ActualizarEquipoGanado(int idequipo);
  void CambiarEquipacion(int num_equipacion);
  /// 0 when the team has no row.
  int RecuperarTorneoRanking(int idEquipo);
  /// "" when the team has no row.
  std::string RecuperarEscudo(int idEquipo);
  /// 1-based position of the team in its tournament; team count + 1 when absent.
  int RecuperarPartidoRanking(int idEquipo, int idTorneo);

  // --------------------------------------------------------------- torneos
  std::vector<Torneo> RecuperarTorneos();
  void ActualizarTorneoActualBloqueado(int idTorneo);
  void TorneoFichajeDesbloqueado(int idTorneo);

  // ----------------------------------------------------------- habilidades
  /// Throws DbError when an id repeats.
  PowerTable CargarHabilidades();
  std::vector<Habilidad> CargarHabilidadesLista();

  // ------------------------------------------------------------ playerpref
  std::optional<ObjetoPlayerPref> RecuperarDatosGuardados();
  void ActualizarMonedas(int monedasRecibidas);
  void ActualizarPlayerPrefPoder(int PoderRecibido);
  void ActualizarBotellazAzules(int BotellasAzulesRecibidas);
  void ActualizarBotellasRojas(int botellasRojasRecibidas);
  void ActualizarPlayerPrefTorneoFichaje(int torneoFichaje);
  void ActualizarPlayerPrefIdDaily(int daily);

  // ---------------------------------------------------------- estadisticas
  std::optional<Estadisticas> RecuperarEstadisticas();
  /// Adds 1 to the named counter (one of the Estadisticas column constants)
  /// and returns the reloaded statistics for the game manager to keep. A name
  /// that is not a column of the table throws DbError and changes nothing.
  std::optional<Estadisticas> ActualizarEstadisticas(std::string_view estadistica);
  /// The same, adding `cantidad` (a match's goals in one write).
  std::optional<Estadisticas> ActualizarEstadisticas(std::string_view estadistica, int cantidad);

  // ----------------------------------------------------------- dailyreward
  std::optional<DailyReward> RecuperarDailyReward(int idDaily);

  // -------------------------------------------------------------- versions
  int GetVersionActualBD();
  void ActualizarVersionBD(int newVersion);
  bool DBNeedsUpgrade();
  /// The chain: each step brings version n to n + 1 and goes on to the next.
  /// Each step and its version bump are one transaction.
  void UpgradeDB();
  void UpgradeDBversion2();
  void UpgradeDBversion3();
  void UpgradeDBversion4();
  void UpgradeDBversion5();
  void UpgradeDBversion6();
  /// Runs the chain from the stored version (nothing when it is 7 or more).
  void RunUpgradeChain();

  /// Test hook: called inside each upgrade step before each of its statements
  /// (step number 1..6, statement index from 0), within the step's transaction.
  /// Throwing from it simulates a failure or an interruption mid-step.
  using StepHook = std::function<void(int step, int statement)>;
  void SetStepHook(StepHook hook) { stepHook_ = std::move(hook); }

  /// Names of the game's tables, in a fixed order (db info, checks).
  static const std::vector<std::string>& TableNames();

 private:
  OpenState OpenAndValidate(const std::filesystem::path& file, std::string& motivo);
  bool CopyShipped(const std::filesystem::path& shippedFile);
  void RunStep(int step, const std::function<void(int& statement)>& body);
  void RunStatement(int step, int& statement);

  Database db_;
  std::filesystem::path workPath_;
  OpenState startState_ = OpenState::CopyFailed;
  std::string aviso_;
  std::string reason_;
  std::filesystem::path setAsidePath_;
  int foundVersion_ = 0;
  StepHook stepHook_;
};

}  // namespace cancha
