/*
 * Reads and writes the career's SQLite database and prepares the working file at start-up. Open
 * tests the folder, validates an existing file, and copies the shipped one when there is none or
 * the old one was damaged and set aside. The outcome stays in startState_, reason_, aviso_,
 * setAsidePath_ and foundVersion_ for whoever reports it. After that the operations share db_,
 * which must be open: they prepare a Statement, bind values, then run it or step through rows that
 * the Read helpers turn into records by column name.
 */
#include "data/cargar_bbdd.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace cancha {

namespace {

// Every statement text is a constant; values travel as bound parameters.
constexpr const char* kSelectPlayers = "SELECT * FROM jugadores";
constexpr const char* kSelectPlayerById = "SELECT * FROM jugadores WHERE idjugador = ?;";
constexpr const char* kSelectPlayerByFace = "SELECT * FROM jugadores WHERE foto = ?;";
constexpr const char* kSelectTeamPlayers = "SELECT * FROM jugadores WHERE idequipo = ?;";
// StartersOfEveryTeam repeats the 'titular' test in code, so the two must change together.
constexpr const char* kSelectUserStarters =
    "SELECT * FROM jugadores WHERE idequipo = ? AND estitular = 'titular';";
constexpr const char* kSelectMaxId = "SELECT max(idjugador) as maxId FROM jugadores";
// The team id is written into the text as 1, here and in kUpdateShirt; neither follows
// ID_EQUIPO_JUGADOR if that constant changes.
constexpr const char* kUpdateEnergyAll =
    "UPDATE jugadores SET energiaactual = energiamaxima WHERE idequipo = 1;";
constexpr const char* kUpdateEnergyPlayer =
    "UPDATE jugadores SET energiaactual = ? WHERE idjugador = ?;";
constexpr const char* kUpdateExperience =
    "UPDATE jugadores SET experienciaactual = ?, energiaactual = ?, nivelactual = ? "
    "WHERE idjugador = ?;";
// Placeholders are filled by position, so the BindAll in ActualizarJugadorAlSubirNivel must keep
// this column order. It is not the order of that method's parameters: defensa comes before
// velocidad, and preciopoder before preciomoneda.
constexpr const char* kUpdateLevel =
    "UPDATE jugadores SET defensa = ?, velocidad = ?, pase = ?, experienciaactual = ?, "
    "experienciamaxima = ?, energiaactual = ?, regate = ?, disparo = ?, valor = ?, "
    "preciopoder = ?, preciomoneda = ?, nivelactual = ? WHERE idjugador = ?;";
constexpr const char* kUpdatePitchNumber =
    "UPDATE jugadores SET numerocampo = ?, estitular = ? WHERE idjugador = ?;";
constexpr const char* kUpdateReward =
    "UPDATE jugadores SET estitular = ?, idequipo = ?, numerocampo = ? WHERE idjugador = ?;";
// A sold player keeps his row and only moves to team 999, so RecuperarMaxIdJugador still counts
// his id.
constexpr const char* kUpdateSold =
    "UPDATE jugadores SET estitular = 'vendido', idequipo = 999 WHERE idjugador = ?;";
// The column holds text, so the marks are '1' here and '999' in the next statement. Neither equals
// 'titular', so the player drops out of the starters' select, while his idequipo stays as it was.
constexpr const char* kUpdateOnSale = "UPDATE jugadores SET estitular = '1' WHERE idjugador = ?;";
constexpr const char* kUpdateBought =
    "UPDATE jugadores SET estitular = '999' WHERE idjugador = ?;";
// Twenty-six columns, matched by position with the BindAll in InsertarCompraFichaje. A new column
// needs a name, a placeholder and a bound value, all at the same place in the order.
constexpr const char* kInsertPlayer =
    "INSERT INTO jugadores (habilidad1, habilidad2, habilidad3, piel, preciopoder, numerocampo, "
    "estrellas, nivelmaximo, experienciaactual, experienciamaxima, energiaactual, energiamaxima, "
    "nivelactual, idjugador, idequipo, nombre, foto, posicion, estitular, preciomoneda, valor, "
    "velocidad, defensa, pase, regate, disparo) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";

constexpr const char* kSelectTeam = "SELECT * FROM equipos WHERE idequipo = ?;";
constexpr const char* kSelectTournamentTeams = "SELECT * FROM equipos WHERE idtorneo = ?;";
constexpr const char* kUpdateWon = "UPDATE equipos SET ganado = 1 WHERE idequipo = ?;";
constexpr const char* kUpdateNoPrize = "UPDATE equipos SET premio = 'nulo' WHERE idequipo = ?;";
constexpr const char* kUpdateShirt = "UPDATE equipos SET camiseta = ? WHERE idequipo = 1;";

constexpr const char* kSelectTournaments = "SELECT * FROM torneos ;";
// Clears both flags of the tournament; kUpdateTournamentSigning clears mercadobloqueado alone and
// leaves bloqueado as it is.
constexpr const char* kUpdateTournamentUnlocked =
    "UPDATE torneos SET bloqueado = 0, mercadobloqueado = 0 WHERE idtorneo = ?;";
constexpr const char* kUpdateTournamentSigning =
    "UPDATE torneos SET mercadobloqueado = 0 WHERE idtorneo = ?;";

constexpr const char* kSelectPowers = "SELECT * FROM habilidades";

constexpr const char* kSelectPlayerPref = "SELECT * FROM playerpref ;";
// The updates of playerpref have no WHERE and so set every row; the table is treated as a single
// row.
constexpr const char* kUpdateCoins = "UPDATE playerpref SET monedas = ?;";
constexpr const char* kUpdatePower = "UPDATE playerpref SET poder = ?;";
constexpr const char* kUpdateBlueBottles = "UPDATE playerpref SET botellasazules = ?;";
constexpr const char* kUpdateRedBottles = "UPDATE playerpref SET botellasrojas = ?;";
constexpr const char* kUpdateSigningTournament = "UPDATE playerpref SET fichajetorneo = ?;";
constexpr const char* kUpdateIdDaily = "UPDATE playerpref SET iddaily = ?;";

constexpr const char* kSelectStatistics = "SELECT * FROM estadisticas;";
constexpr const char* kSelectDailyReward = "SELECT * FROM dailyreward WHERE iddaily = ?;";

// A column name cannot be a bound parameter, so each counter has its own
// fixed statement and only these names are accepted.
struct StatisticIncrement {
  // Compared exactly with the name the caller passes, upper and lower case included.
  std::string_view column;
  const char* sql;
};
// A counter missing from this list cannot be raised: ActualizarEstadisticas throws for its name.
constexpr StatisticIncrement kIncrements[] = {
    {Estadisticas::PARTIDOS_GANADOS,
     "UPDATE estadisticas SET partidosGanados = partidosGanados + ?1"},
    {Estadisticas::PARTIDOS_EMPATADOS,
     "UPDATE estadisticas SET partidosEmpatados = partidosEmpatados + ?1"},
    {Estadisticas::PARTIDOS_PERDIDOS,
     "UPDATE estadisticas SET partidosPerdidos = partidosPerdidos + ?1"},
    {Estadisticas::GOLES_MARCADOS, "UPDATE estadisticas SET golesMarcados = golesMarcados + ?1"},
    {Estadisticas::JUGADORES_COMPRADOS,
     "UPDATE estadisticas SET jugadoresComprados = jugadoresComprados + ?1"},
    {"torneosGanados", "UPDATE estadisticas SET torneosGanados = torneosGanados + ?1"},
};

// Columns are found by name, so their order in the table does not matter. The constructor takes
// them by position, though, and long runs are plain ints: two swapped lines would compile and mix
// up the ratings without a word.
Jugador ReadPlayer(const Statement& st) {
  return Jugador(st.GetInt("idjugador"), st.GetInt("numerocampo"), st.GetText("nombre"),
                 st.GetText("posicion"), st.GetInt("idequipo"), st.GetInt("valor"),
                 st.GetInt("velocidad"), st.GetInt("defensa"), st.GetInt("pase"),
                 st.GetInt("regate"), st.GetInt("disparo"), st.GetInt("energiaactual"),
                 st.GetInt("energiamaxima"), st.GetInt("experienciaactual"),
                 st.GetInt("experienciamaxima"), st.GetInt("nivelactual"),
                 st.GetInt("nivelmaximo"), st.GetText("foto"), st.GetInt("estrellas"),
                 st.GetText("estitular"), st.GetInt("preciomoneda"), st.GetInt("preciopoder"),
                 st.GetText("piel"), st.GetInt("habilidad1"), st.GetInt("habilidad2"),
                 st.GetInt("habilidad3"));
}

// The flag ganado becomes true for the value 1 alone; any other number reads as not won.
Equipo ReadTeam(const Statement& st) {
  return Equipo(st.GetInt("poder"), st.GetText("dificultad"), st.GetInt("cantidadpremio"),
                st.GetText("premio"), st.GetInt("idequipo"), st.GetText("nombre"),
                st.GetInt("idtorneo"), st.GetText("escudo"), st.GetText("camiseta"),
                st.GetInt("ganado") == 1, st.GetInt("premiobotellas"));
}

Torneo ReadTournament(const Statement& st) {
  return Torneo(st.GetInt("preciodesbloqueo"), st.GetInt("mercadobloqueado"), st.GetInt("activo"),
                st.GetText("minutos"), st.GetInt("bloqueado"), st.GetInt("idtorneo"),
                st.GetText("nombre"), st.GetInt("premios"));
}

Habilidad ReadPower(const Statement& st) {
  return Habilidad(st.GetInt("idhabilidad"), st.GetText("nombre"), st.GetInt("bonificacion"),
                   st.GetText("atributo"), st.GetInt("energia"), st.GetText("poder"));
}

// For statements with exactly one int parameter and no rows to read.
void Execute(Database& db, const char* sql, int a) {
  Statement st(db, sql);
  st.BindAll(a).Run();
}

}  // namespace

// Includes estadisticas, which the table check in OpenAndValidate does not ask for.
const std::vector<std::string>& CargarBBDD::TableNames() {
  static const std::vector<std::string> kTables = {"jugadores",  "equipos",     "torneos",
                                                   "habilidades", "playerpref", "dailyreward",
                                                   "estadisticas"};
  return kTables;
}

// ---------------------------------------------------------------- start-up

CargarBBDD::OpenState CargarBBDD::Open() {
  return Open(DataDir() / std::string(WORK_DB_NAME),
                 BuildAssetsDir() / std::string(SHIPPED_DB_NAME));
}

// Goes round all the start-up work: no folder test, copy, validation or upgrade. The recorded
// start-up state is left unchanged, so LastState says nothing about a file opened this way.
void CargarBBDD::OpenDirect(const std::filesystem::path& file, bool create) {
  workPath_ = file;
  db_.Open(file, create);
}

// Ends the connection only. The last state, its reason and the paths stay readable afterwards.
void CargarBBDD::Close() { db_.Close(); }

bool CargarBBDD::CopyShipped(const std::filesystem::path& shippedFile) {
  std::string error;
  std::error_code ec;
  // Tested first so that the log can name a missing source instead of giving a general copy error.
  if (!std::filesystem::exists(shippedFile, ec)) {
    error = "shipped database missing: " + shippedFile.string();
  } else if (CopyFileAtomic(shippedFile, workPath_, &error)) {
    return true;
  }
  // Both failures arrive here with their text in error; the successful copy has already returned.
  Log("database: cannot copy the shipped database to " + workPath_.string() + ": " + error);
  return false;
}

// Opens `file` and checks it is a sound game database this build can run:
// readable pages, the game's tables, a version column we understand.
CargarBBDD::OpenState CargarBBDD::OpenAndValidate(const std::filesystem::path& file,
                                                   std::string& motivo) {
  // Open calls this a second time after putting a fresh copy in place, so a connection to the
  // earlier file must not linger.
  db_.Close();
  try {
    db_.Open(file);
    {
      // quick_check reads every page: a truncated or scribbled file fails
      // here rather than in the middle of a match.
      Statement check(db_, "PRAGMA quick_check;");
      // quick_check answers with a single row "ok" or with rows that describe the damage, so the
      // first row is enough to decide.
      if (!check.Step() || check.GetText("quick_check") != "ok") {
        motivo = "integrity check failed";
        db_.Close();
        return OpenState::Recovered;
      }
    }
    {
      Statement tables(db_,
                       "SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name IN "
                       "('jugadores', 'equipos', 'torneos', 'habilidades', 'playerpref', "
                       "'dailyreward');");
      tables.Step();
      // Table names are unique within a database, so a count of 6 means that each of the six
      // listed tables is there.
      if (tables.GetInt("n") != 6) {
        motivo = "not a game database (tables missing)";
        db_.Close();
        return OpenState::Recovered;
      }
    }
    // SQLite opens a write-protected file read-only without a word; every
    // save of the career would then fail.
    if (sqlite3_db_readonly(db_.Handle(), "main") == 1) {
      motivo = "the file is write-protected";
      db_.Close();
      return OpenState::ReadOnly;
    }
    // Read only after the write test, since an older version leads to an upgrade, which has to
    // change the file.
    int version = GetVersionActualBD();
    if (version > LATEST_DATABASE_VERSION) {
      // Kept apart from motivo so that StoreNotice can put the number into its own sentence.
      foundVersion_ = version;
      motivo = "database version " + std::to_string(version) + " is newer than this game (" +
               std::to_string(LATEST_DATABASE_VERSION) + ")";
      db_.Close();
      return OpenState::NewerVersion;
    }
    if (version < 1) {
      // Only versions 1 to 6 have upgrade steps; any other version runs none,
      // and tables that passed the checks above are the player's career.
      Log("database: stored version " + std::to_string(version) +
          " has no upgrade step; opened as it stands");
      return OpenState::Opened;
    }
    if (version < LATEST_DATABASE_VERSION) {
      Log("database: stored version " + std::to_string(version));
      // Has its own handler because a DbError from an upgrade must not reach the outer one, which
      // could class the player's file as Recovered and have it moved aside.
      try {
        RunUpgradeChain();
      } catch (const std::exception& e) {
        motivo = std::string("upgrade failed: ") + e.what();
        // The connection stays open on this path, so that Open can still read and log the version
        // the file has now.
        return OpenState::UpgradeFailed;
      }
    }
    return OpenState::Opened;
  } catch (const DbError& e) {
    db_.Close();
    // Extended SQLite codes keep the primary code in their low byte: 267, a form of
    // SQLITE_CORRUPT, gives 267 & 255 = 11, which is SQLITE_CORRUPT itself. Without the mask such
    // codes would be taken for something other than damage.
    int primary = e.code() & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
        primary == SQLITE_MISMATCH || e.code() == 0) {
      // SQLITE_ERROR here is "no such table/column": the file is SQLite but
      // not ours. Code 0 is our own strict reader refusing a column.
      motivo = e.what();
      return OpenState::Recovered;
    }
    // Anything else (I/O, permissions, locks) says nothing about the file's
    // contents: never move a possibly good file aside for it.
    motivo = e.what();
    return OpenState::CopyFailed;
  }
}

// SQLite keeps a rollback journal (or WAL) beside the file. One left next to
// a file we replace would be taken as "hot" and played back into the fresh
// copy, corrupting it, so leftovers travel aside together with their file
// (or alone, when no file is left).
static void MoveDailiesAside(const std::filesystem::path& workFile) {
  for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
    std::filesystem::path dailyValue = workFile;
    // Appends to the whole file name, as SQLite does: game.db becomes game.db-journal. Replacing
    // the extension would look for another file.
    dailyValue += sufijo;
    std::error_code ec;
    if (std::filesystem::exists(dailyValue, ec)) {
      std::filesystem::path aparte = MoveAside(dailyValue);
      Log("database: moved the leftover " + dailyValue.filename().string() + " aside as " +
          aparte.string());
    }
  }
}

CargarBBDD::OpenState CargarBBDD::Open(const std::filesystem::path& workFile,
                                             const std::filesystem::path& shippedFile) {
  // Everything an earlier call recorded is cleared first; otherwise a clean start could still
  // report an old reason or a file set aside before.
  db_.Close();
  workPath_ = workFile;
  aviso_.clear();
  reason_.clear();
  setAsidePath_.clear();
  foundVersion_ = 0;
  std::error_code ec;
  // Checked before anything else: a folder we cannot write would let the
  // game open the file and then lose every save of the career.
  if (std::string error; !CanWriteFolder(workFile.parent_path(), &error)) {
    reason_ = error;
    Log("database: the data folder " + workFile.parent_path().string() + " cannot be written (" + error + ")");
    aviso_ = kNoticeFolderReadOnly;
    // Each return in this method also assigns startState_, so LastState agrees with the result
    // whichever path was taken. A new path has to do the same.
    return startState_ = OpenState::ReadOnly;
  }

  bool existe = std::filesystem::exists(workFile, ec);
  if (existe) {
    std::string motivo;
    OpenState e = OpenAndValidate(workFile, motivo);
    // Stored before the cases split, so it also survives a recovery: the notice can then say why
    // the old file was set aside. It is replaced only if preparing the fresh copy fails.
    reason_ = motivo;
    switch (e) {
      case OpenState::Opened:
        return startState_ = e;
      case OpenState::ReadOnly:
        Log("database: cannot use " + workFile.string() + ": " + motivo);
        aviso_ = kNoticeFolderReadOnly;
        return startState_ = e;
      case OpenState::NewerVersion:
        // The player's file may come from a newer game: it is kept exactly as
        // it is and the game refuses to run on it rather than guess.
        Log("database: refusing to open " + workFile.string() + ": " + motivo);
        aviso_ = kNoticeDbNewer;
        return startState_ = e;
      case OpenState::UpgradeFailed:
        // The version is wanted for the log alone. Reading it can throw as well, and that must not
        // hide the UpgradeFailed result, so the error is caught and logged here.
        try {
          Log("database: " + motivo + "; the file stays at version " +
              std::to_string(GetVersionActualBD()));
        } catch (const std::exception& err) {
          Log("database: " + motivo + "; its version cannot be read: " + err.what());
        }
        aviso_ = kNoticeDbUpgradeFailed;
        return startState_ = e;
      case OpenState::CopyFailed:
        Log("database: cannot open " + workFile.string() + ": " + motivo);
        aviso_ = kNoticeDbCopyFailed;
        return startState_ = e;
      case OpenState::Recovered:
      // OpenAndValidate does not return CopiedFresh itself; the label keeps the switch complete.
      case OpenState::CopiedFresh: {
        std::filesystem::path aparte = MoveAside(workFile);
        // The journal files follow only once the database has really moved. If it stays in place
        // they must stay too, because a hot journal is what SQLite needs to roll back an
        // unfinished write.
        if (!aparte.empty()) MoveDailiesAside(workFile);
        if (aparte.empty()) {
          Log("database: " + workFile.string() + " is damaged (" + motivo +
              ") and could not be moved aside; leaving it in place");
          aviso_ = kNoticeDbCopyFailed;
          // Returns before any copying, so the file that could not be moved is not overwritten by
          // the shipped one.
          return startState_ = OpenState::CopyFailed;
        }
        Log("database: " + workFile.string() + " is damaged (" + motivo + "); kept as " +
            aparte.string() + ", starting from a fresh copy");
        aviso_ = kNoticeDbRecovered;
        setAsidePath_ = aparte;
        // Leaves the switch and goes on to the copying below, as if no file had been there, except
        // that existe stays true.
        break;
      }
    }
  }

  // With a damaged file the companions were already moved together with it; this handles those
  // lying there without a database.
  if (!existe) MoveDailiesAside(workFile);
  if (!CopyShipped(shippedFile)) {
    reason_ = "the shipped database could not be copied to " + workFile.string();
    aviso_ = kNoticeDbCopyFailed;
    return startState_ = OpenState::CopyFailed;
  }
  std::string motivo;
  OpenState e = OpenAndValidate(workFile, motivo);
  // Whatever went wrong with the copy, be it damage, a newer version or write protection, is
  // reported as CopyFailed: no career of the player is involved, only the shipped file.
  if (e != OpenState::Opened) {
    // The shipped file itself is unusable; leave the copy for inspection.
    Log("database: the shipped database is unusable: " + motivo);
    reason_ = "the shipped database is unusable: " + motivo;
    db_.Close();
    aviso_ = kNoticeDbCopyFailed;
    return startState_ = OpenState::CopyFailed;
  }
  // existe was read before anything was moved, so it still tells the two cases apart: a damaged
  // file replaced by a copy is Recovered, an empty folder is CopiedFresh.
  return startState_ = existe ? OpenState::Recovered : OpenState::CopiedFresh;
}

// --------------------------------------------------------------- jugadores

PlayerList CargarBBDD::RecuperarJugadoresInicial() {
  // The select names no order, so the list comes in whatever order SQLite scans the table.
  PlayerList out;
  Statement st(db_, kSelectPlayers);
  while (st.Step()) out.push_back(ReadPlayer(st));
  return out;
}

Jugador CargarBBDD::RecuperarJugadorporId(int idJugador) {
  // Returned as it is when no row matches: an unknown id gives a default Jugador, not an error.
  Jugador j;
  Statement st(db_, kSelectPlayerById);
  st.BindAll(idJugador);
  while (st.Step()) j = ReadPlayer(st);
  return j;
}

Jugador CargarBBDD::RecuperarJugadorPorCara(std::string_view valorCara) {
  // Behaves like the lookup by id, but several rows may share a foto; the last one read then wins.
  Jugador j;
  Statement st(db_, kSelectPlayerByFace);
  st.BindAll(valorCara);
  while (st.Step()) j = ReadPlayer(st);
  return j;
}

std::vector<Jugador> CargarBBDD::RecuperarTitularesPorEquipo(int idEquipo) {
  std::vector<Jugador> out;
  // For the user's team only the players marked 'titular' come back; for any other team it is
  // everyone with that idequipo.
  Statement st(db_, idEquipo == ID_EQUIPO_JUGADOR ? kSelectUserStarters
                                                   : kSelectTeamPlayers);
  st.BindAll(idEquipo);
  while (st.Step()) out.push_back(ReadPlayer(st));
  return out;
}

std::map<int, std::vector<Jugador>> CargarBBDD::StartersOfEveryTeam() {
  // The per-team selects scan the table in row order too, so each team's
  // list keeps that order. The user's team counts its starters only, as the
  // user's select does.
  std::map<int, std::vector<Jugador>> out;
  // One pass over the table replaces a query per team. A team without matching rows gets no entry
  // in the map, so callers cannot count on every id being present.
  Statement st(db_, kSelectPlayers);
  while (st.Step()) {
    Jugador j = ReadPlayer(st);
    if (j.idEquipo == ID_EQUIPO_JUGADOR && j.valorEsTitular != "titular") continue;
    out[j.idEquipo].push_back(std::move(j));
  }
  return out;
}

int CargarBBDD::RecuperarMaxIdJugador() {
  Statement st(db_, kSelectMaxId);
  // An aggregate select returns one row even for an empty table, with NULL as the maximum, so this
  // throw does not signal an empty table.
  if (!st.Step()) throw DbError("no result [" + st.Sql() + "]");
  return st.GetInt("maxId");
}

void CargarBBDD::ActualizarEnergiaTodosLosJugadores() {
  Statement st(db_, kUpdateEnergyAll);
  st.Run();
}

// An id that matches no row changes nothing and raises no error; the same holds for the other
// updates by id.
void CargarBBDD::ActualizarEnergiaDespuesPartido(int idJugador, int energiaActual) {
  Statement st(db_, kUpdateEnergyPlayer);
  // The order follows the placeholders, not the parameters: the new value first, the id for the
  // WHERE last.
  st.BindAll(energiaActual, idJugador).Run();
}

void CargarBBDD::ActualizarJugadorAlSubirExperiencia(int IdJugador, int ValorExperiencia,
                                                     int ValorEnergia, int ValorNivelActual) {
  Statement st(db_, kUpdateExperience);
  st.BindAll(ValorExperiencia, ValorEnergia, ValorNivelActual, IdJugador).Run();
}

// Writes the new ratings, prices, experience and level in one statement, so a reader cannot find a
// half-raised player. The column energiamaxima is not among those written; only the current energy
// changes.
void CargarBBDD::ActualizarJugadorAlSubirNivel(int IdJugador, int ValorEnergiaActual,
                                               int ValorExperienciaActual,
                                               int valorExperienciaMaxima, int ValorVelocidad,
                                               int ValorDefensa, int ValorPase, int ValorRegate,
                                               int ValorDisparo, int ValorGlobal,
                                               int precioMoneda, int precioPoder,
                                               int nivelActual) {
  Statement st(db_, kUpdateLevel);
  st.BindAll(ValorDefensa, ValorVelocidad, ValorPase, ValorExperienciaActual,
             valorExperienciaMaxima, ValorEnergiaActual, ValorRegate, ValorDisparo, ValorGlobal,
             precioPoder, precioMoneda, nivelActual, IdJugador)
      .Run();
}

void CargarBBDD::ActualizarJugadorNumeroCampo(int IdJugador, int NumeroCampoDestino,
                                              std::string_view titular) {
  Statement st(db_, kUpdatePitchNumber);
  // The slot and the starter mark are written together, so that a player's place and his status
  // cannot disagree between two statements.
  st.BindAll(NumeroCampoDestino, titular, IdJugador).Run();
}

void CargarBBDD::ActualizarjugadorRecompensa(int JugadorRecibido, std::string_view _esTitular,
                                             int _idEquipo, int _numeroCampo) {
  Statement st(db_, kUpdateReward);
  // JugadorRecibido is the player's id and comes first among the parameters, but last in the
  // statement.
  st.BindAll(_esTitular, _idEquipo, _numeroCampo, JugadorRecibido).Run();
}

void CargarBBDD::ActualizarJugadorVendido(int idJugador) {
  Execute(db_, kUpdateSold, idJugador);
}

void CargarBBDD::ActualizarJugadorAlVender(int idJugador) {
  Execute(db_, kUpdateOnSale, idJugador);
}

void CargarBBDD::ActualizarJugadorCompradoBBDD(int JugadorRecibido) {
  Execute(db_, kUpdateBought, JugadorRecibido);
}

// The id comes from the record and is not assigned by the database, so the caller must have chosen
// it beforehand.
void CargarBBDD::InsertarCompraFichaje(const Jugador& j) {
  Statement st(db_, kInsertPlayer);
  st.BindAll(j.idHabilidad1, j.idHabilidad2, j.idHabilidad3, j.valorPiel, j.valorPrecioPoder,
             j.numerocampo, j.valorEstrellas, j.valornivelmaximo, j.valorexperienciaactual,
             j.valorexperienciamaxima, j.valorenergiaactual, j.valorenergiamaxima,
             j.valornivelactual, j.idjugador, j.idEquipo, j.nombre, j.valorfoto, j.posicion,
             j.valorEsTitular, j.valorPrecioMoneda, j.valorglobal, j.valorvelocidad,
             j.valordefensa, j.valorpase, j.valorregate, j.valordisparo)
      .Run();
}

// ----------------------------------------------------------------- teams

Equipo CargarBBDD::RecuperarEquipo(int idEquipo) {
  Statement st(db_, kSelectTeam);
  st.BindAll(idEquipo);
  // A missing team is an error here, unlike in RecuperarTorneoRanking, which answers 0, and
  // RecuperarEscudo, which answers an empty text.
  if (!st.Step()) throw DbError("no team " + std::to_string(idEquipo) + " [" + st.Sql() + "]");
  return ReadTeam(st);
}

std::vector<Equipo> CargarBBDD::RecuperarPartidosParaElTorneo(int idTorneo) {
  std::vector<Equipo> out;
  Statement st(db_, kSelectTournamentTeams);
  st.BindAll(idTorneo);
  while (st.Step()) out.push_back(ReadTeam(st));
  return out;
}

void CargarBBDD::ActualizarEquipoGanado(int idequipo) {
  // The two updates belong together and are committed as one. For idequipo 5, row 5 gets ganado =
  // 1 and row 4 gets premio = 'nulo'.
  Transaction tx(db_);
  Execute(db_, kUpdateWon, idequipo);
  Execute(db_, kUpdateNoPrize, idequipo - 1);
  tx.Commit();
}

void CargarBBDD::CambiarEquipacion(int num_equipacion) {
  Statement st(db_, kUpdateShirt);
  // The column stores a text, so the number is first turned into its name by ShirtName;
  // team_art.cpp turns the text back into a number with KitNumber.
  st.BindAll(ShirtName(num_equipacion)).Run();
}

int CargarBBDD::RecuperarTorneoRanking(int idEquipo) {
  // Stays 0 when the team has no row.
  int idTorneo = 0;
  Statement st(db_, kSelectTeam);
  st.BindAll(idEquipo);
  while (st.Step()) idTorneo = st.GetInt("idtorneo");
  return idTorneo;
}

std::string CargarBBDD::RecuperarEscudo(int idEquipo) {
  // Stays empty when the team has no row, which callers cannot tell from a stored empty text.
  std::string escudo;
  Statement st(db_, kSelectTeam);
  st.BindAll(idEquipo);
  while (st.Step()) escudo = st.GetText("escudo");
  return escudo;
}

int CargarBBDD::RecuperarPartidoRanking(int idEquipo, int idTorneo) {
  std::vector<Equipo> teams = RecuperarPartidosParaElTorneo(idTorneo);
  // Gives the team's place in the tournament's list, counted from 1. With ids 10, 11 and 12,
  // looking for 11 raises the counter to 3 in the second round and returns 2; an id not in the
  // list gives 4, one past the end. The place depends on the order in which the select returns the
  // rows.
  int counterValue = 1;
  for (const Equipo& e : teams) {
    ++counterValue;
    if (e.idEquipo == idEquipo) return counterValue - 1;
  }
  return static_cast<int>(teams.size()) + 1;
}

// ----------------------------------------------------------------- torneos

std::vector<Torneo> CargarBBDD::RecuperarTorneos() {
  std::vector<Torneo> out;
  Statement st(db_, kSelectTournaments);
  while (st.Step()) out.push_back(ReadTournament(st));
  return out;
}

void CargarBBDD::ActualizarTorneoActualBloqueado(int idTorneo) {
  Execute(db_, kUpdateTournamentUnlocked, idTorneo);
}

void CargarBBDD::TorneoFichajeDesbloqueado(int idTorneo) {
  Execute(db_, kUpdateTournamentSigning, idTorneo);
}

// ------------------------------------------------------------- habilidades

PowerTable CargarBBDD::CargarHabilidades() {
  PowerTable out;
  Statement st(db_, kSelectPowers);
  while (st.Step()) {
    Habilidad h = ReadPower(st);
    // Copied out before the record is moved into the map, because the error message still needs
    // it.
    int id = h.idhabilidad;
    // emplace refuses a key that is already there and reports false. A repeated id is therefore an
    // error instead of a power that silently goes missing.
    if (!out.emplace(id, std::move(h)).second)
      throw DbError("power id " + std::to_string(id) + " appears twice [" + st.Sql() + "]");
  }
  return out;
}

// Unlike the table above, this keeps the order of the rows and accepts repeated ids.
std::vector<Habilidad> CargarBBDD::CargarHabilidadesLista() {
  std::vector<Habilidad> out;
  Statement st(db_, kSelectPowers);
  while (st.Step()) out.push_back(ReadPower(st));
  return out;
}

// -------------------------------------------------------------- playerpref

std::optional<ObjetoPlayerPref> CargarBBDD::RecuperarDatosGuardados() {
  // Stays empty when playerpref has no row, so the caller can tell that from a row full of zeros.
  // With several rows, the last one read counts.
  std::optional<ObjetoPlayerPref> out;
  Statement st(db_, kSelectPlayerPref);
  while (st.Step()) {
    out = ObjetoPlayerPref(st.GetInt("poder"), st.GetInt("monedas"), st.GetInt("botellasazules"),
                           st.GetInt("botellasrojas"), st.GetInt("fichajetorneo"),
                           st.GetInt("iddaily"));
  }
  return out;
}

void CargarBBDD::ActualizarMonedas(int n) { Execute(db_, kUpdateCoins, n); }
void CargarBBDD::ActualizarPlayerPrefPoder(int n) { Execute(db_, kUpdatePower, n); }
void CargarBBDD::ActualizarBotellazAzules(int n) { Execute(db_, kUpdateBlueBottles, n); }
void CargarBBDD::ActualizarBotellasRojas(int n) { Execute(db_, kUpdateRedBottles, n); }
void CargarBBDD::ActualizarPlayerPrefTorneoFichaje(int n) {
  Execute(db_, kUpdateSigningTournament, n);
}
void CargarBBDD::ActualizarPlayerPrefIdDaily(int n) { Execute(db_, kUpdateIdDaily, n); }

// ------------------------------------------------------------ estadisticas

std::optional<Estadisticas> CargarBBDD::RecuperarEstadisticas() {
  std::optional<Estadisticas> out;
  Statement st(db_, kSelectStatistics);
  while (st.Step()) {
    out = Estadisticas(st.GetInt("partidosGanados"), st.GetInt("partidosPerdidos"),
                       st.GetInt("partidosEmpatados"), st.GetInt("golesMarcados"),
                       st.GetInt("torneosGanados"), st.GetInt("jugadoresComprados"));
  }
  return out;
}

// Counts a single event by passing 1 as the amount.
std::optional<Estadisticas> CargarBBDD::ActualizarEstadisticas(std::string_view estadistica) {
  return ActualizarEstadisticas(estadistica, 1);
}

std::optional<Estadisticas> CargarBBDD::ActualizarEstadisticas(std::string_view estadistica, int cantidad) {
  for (const auto& inc : kIncrements) {
    if (inc.column == estadistica) {
      // The addition happens inside the statement, so the old total need not be read first. The
      // text comes from the fixed list and only the amount is bound.
      Statement st(db_, inc.sql);
      st.BindAll(cantidad).Run();
      // Read back after the update, so the caller gets the new totals. The result is empty if the
      // table has no row, in which case the update changed nothing either.
      return RecuperarEstadisticas();
    }
  }
  // Reached only when no listed name matched, before anything has been written.
  throw DbError("no statistics column '" + std::string(estadistica) + "'");
}

// ------------------------------------------------------------- dailyreward

std::optional<DailyReward> CargarBBDD::RecuperarDailyReward(int idDaily) {
  // Stays empty for an iddaily without a row, which lets the caller notice that there is no such
  // reward.
  std::optional<DailyReward> out;
  Statement st(db_, kSelectDailyReward);
  st.BindAll(idDaily);
  while (st.Step()) {
    out = DailyReward(st.GetInt("iddaily"), st.GetText("tiporeward"), st.GetInt("cantidadreward"),
                      st.GetInt("rewardmonedas"), st.GetInt("rewardpoder"));
  }
  return out;
}

// ---------------------------------------------------------------- versions

int CargarBBDD::GetVersionActualBD() {
  Statement st(db_, QUERY_SELECT_VERSION_DB);
  // Without a row there is no version to compare. During OpenAndValidate the exception ends up in
  // its DbError handler.
  if (!st.Step()) throw DbError("no playerpref row [" + st.Sql() + "]");
  return st.GetInt("database_version");
}

void CargarBBDD::ActualizarVersionBD(int newVersion) {
  Statement st(db_, QUERY_UPDATE_VERSION_DB);
  st.BindAll(newVersion).Run();
}

bool CargarBBDD::DBNeedsUpgrade() { return GetVersionActualBD() < LATEST_DATABASE_VERSION; }

void CargarBBDD::RunUpgradeChain() {
  // The stored version picks the one step that is started. Every case ends in break, so going on
  // to a later version can only happen inside that step. A version without a case does nothing.
  switch (GetVersionActualBD()) {
    case 1: UpgradeDB(); break;
    case 2: UpgradeDBversion2(); break;
    case 3: UpgradeDBversion3(); break;
    case 4: UpgradeDBversion4(); break;
    case 5: UpgradeDBversion5(); break;
    case 6: UpgradeDBversion6(); break;
    default: break;
  }
}

}  // namespace cancha
