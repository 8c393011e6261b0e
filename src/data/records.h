#pragma once
// The game records: plain mutable structs with public fields, one per kind of
// database row, plus the few value types the screens pass around.
//
// What these are for: carrying data between the store (CargarBBDD), the game
// manager's lists and the screens. What they are not: they hold no database
// handle; writing a change back is always a separate store call.
//
// Ownership: the game manager owns the loaded Jugador/Equipo/Torneo objects in
// containers with stable addresses (see PlayerList below) and every screen
// holds references into them, so a change made through one reference is seen
// by all. Only PremiosEvento and RewardToCanvas are meant to be copied around.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/tipos_accion.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"

namespace cancha {

/// Team id of the user's own squad and of his row in `equipos`.
inline constexpr int ID_EQUIPO_JUGADOR = 1;
/// Team id of a player that belongs to no squad (sold, or parked on the market).
inline constexpr int kNoTeamId = 999;
/// The version the upgrade chain brings every working database to.
inline constexpr int LATEST_DATABASE_VERSION = 7;

// ---------------------------------------------------------------------------
// Habilidad: one special power (a row of `habilidades`).
// ---------------------------------------------------------------------------
struct Habilidad {
  static constexpr std::string_view ATRIBUTO_HABILIDAD_CHUTAR = "disparo";
  static constexpr std::string_view ATRIBUTO_HABILIDAD_PASAR = "pase";
  static constexpr std::string_view ATRIBUTO_HABILIDAD_REGATEAR = "regate";
  static constexpr std::string_view ATRIBUTO_HABILIDAD_ENTRAR = "entrada";
  static constexpr std::string_view ATRIBUTO_HABILIDAD_ATRAPAR = "atrapar";

  static constexpr std::string_view PODER_ENTRADA_ESPECIAL = "entrada_especial";
  static constexpr std::string_view PODER_ENTRADA_TRUENO = "entrada_trueno";
  static constexpr std::string_view PODER_ENTRADA_FUEGO = "entrada_fuego";
  static constexpr std::string_view PODER_ENTRADA_OSO1 = "entrada_oso1";
  static constexpr std::string_view PODER_ENTRADA_OSO2 = "entrada_oso2";
  static constexpr std::string_view PODER_ENTRADA_PANTERA = "entrada_pantera";
  static constexpr std::string_view PODER_DRIBLAR_ESPECIAL = "driblar_especial";
  static constexpr std::string_view PODER_DRIBLAR_TRUENO = "driblar_trueno";
  static constexpr std::string_view PODER_DRIBLAR_FUEGO = "driblar_fuego";
  static constexpr std::string_view PODER_PASE_ESPECIAL = "pase_especial";
  static constexpr std::string_view PODER_PASE_TRUENO = "pase_trueno";
  static constexpr std::string_view PODER_PASE_FUEGO = "pase_fuego";
  static constexpr std::string_view PODER_CHUTE_ESPECIAL = "chute_especial";
  static constexpr std::string_view PODER_CHUTE_TRUENO = "chute_trueno";
  static constexpr std::string_view PODER_CHUTE_FUEGO = "chute_fuego";
  static constexpr std::string_view PODER_CHUTE_PANTERA = "chute_pantera";
  static constexpr std::string_view PODER_CHUTE_LOBO1 = "chute_lobo1";
  static constexpr std::string_view PODER_CHUTE_LOBO2 = "chute_lobo2";
  static constexpr std::string_view PODER_DRAGON_TRUENO = "dragon_trueno";
  static constexpr std::string_view PODER_DRAGON_FUEGO = "dragon_fuego";
  static constexpr std::string_view PODER_FENIX_FUEGO = "fenix_fuego";
  static constexpr std::string_view PODER_FENIX_BASICO = "fenix_basico";
  static constexpr std::string_view PODER_ATRAPAR_ESPECIAL_MONO = "atrapar_especial_mono";
  static constexpr std::string_view PODER_ATRAPAR_ESPECIAL_MONO2 = "atrapar_especial_mono2";
  static constexpr std::string_view PODER_ATRAPAR_ESPECIAL_TRUENO = "atrapar_especial_trueno";

  Habilidad() = default;
  Habilidad(int idhabilidad_, std::string keyNombre_, int bonificacion_, std::string atributo_,
            int energia_, std::string poder_)
      : idhabilidad(idhabilidad_),
        keyNombre(std::move(keyNombre_)),
        bonificacion(bonificacion_),
        atributo(std::move(atributo_)),
        energia(energia_),
        poder(std::move(poder_)) {}

  int idhabilidad = 0;     ///< key of the power table and of Jugador::idHabilidad1..3
  std::string keyNombre;   ///< name text, e.g. "fenix hielo" (column `nombre`)
  int bonificacion = 0;    ///< percent: a probability p becomes p + p * bonificacion / 100
  std::string atributo;    ///< action family: "disparo", "pase", "regate", "entrada", "atrapar"
  int energia = 0;         ///< energy cost; current energy must be at least this
  std::string poder;       ///< visual id: icon name and cinematic effects

  bool operator==(const Habilidad&) const = default;
};

/// The power table, keyed by `idhabilidad` (the game manager's `habilidades`).
using PowerTable = std::map<int, Habilidad>;

/// Points Jugador::GetHabilidad at the game manager's power table. The table
/// must outlive every call; nullptr detaches it (every non-zero look-up then
/// fails as a missing key).
void SetPowerTable(const PowerTable* powers);
/// The table set above, or nullptr.
const PowerTable* GetPowerTable();
/// Loads the table on first use: called by the look-ups when no table is
/// set, it returns the table to use from then on (kept until replaced).
void SetPowerTableLoader(std::function<const PowerTable*()> loader);

// ---------------------------------------------------------------------------
// Jugador: one footballer (a row of `jugadores`): the user's squad, the CPU
// players and the market entries all share this record.
// ---------------------------------------------------------------------------
struct Jugador {
  /// The empty player: every number 0, every text empty. Look-ups that find
  /// nothing return this.
  Jugador() = default;
  /// Full constructor. Mind the order: passing comes before dribbling and
  /// shooting here, unlike the field order.
  Jugador(int idjugador_, int numerocampo_, std::string nombre_, std::string posicion_,
          int idEquipo_, int valorglobal_, int valorvelocidad_, int valordefensa_,
          int valorpase_, int valorregate_, int valordisparo_, int valorenergiaactual_,
          int valorenergiamaxima_, int valorexperienciaactual_, int valorexperienciamaxima_,
          int valornivelactual_, int valornivelmaximo_, std::string valorfoto_,
          int valorEstrellas_, std::string valorEsTitular_, int valorPrecioMoneda_,
          int valorPrecioPoder_, std::string valorPiel_, int idHabilidad1_, int idHabilidad2_,
          int idHabilidad3_);

  int idjugador = 0;               ///< unique id (column `idjugador`)
  int numerocampo = 0;             ///< slot: 1..11 starters (1 = keeper), 12+ bench
  std::string nombre;              ///< display name
  std::string posicion;            ///< "GK", "DEF", "MF" or "FWD"
  int idEquipo = 0;                ///< column `idequipo`: 1 user, 999 no squad, else CPU team
  int valorglobal = 0;             ///< column `valor`: overall rating
  int valorvelocidad = 0;          ///< column `velocidad`
  int valordefensa = 0;            ///< column `defensa`
  int valorregate = 0;             ///< column `regate`
  int valordisparo = 0;            ///< column `disparo`
  int valorpase = 0;               ///< column `pase`
  int valorenergiaactual = 0;      ///< column `energiaactual`
  int valorenergiamaxima = 0;      ///< column `energiamaxima`
  int valorexperienciaactual = 0;  ///< column `experienciaactual`
  int valorexperienciamaxima = 0;  ///< column `experienciamaxima`
  int valornivelactual = 0;        ///< column `nivelactual`
  int valornivelmaximo = 0;        ///< column `nivelmaximo`
  std::string valorfoto;           ///< column `foto`: face picture; identity for remote settings
  int valorEstrellas = 0;          ///< column `estrellas`: 1..3, 4 for event stars
  std::string valorEsTitular;      ///< column `estitular`: "titular", "suplente", "vendido", "n", "999"
  int valorPrecioMoneda = 0;       ///< column `preciomoneda`
  int valorPrecioPoder = 0;        ///< column `preciopoder`
  std::string valorPiel;           ///< column `piel`: six hex digits, e.g. "BF6E49"
  int idHabilidad1 = 0;            ///< column `habilidad1`; 0 = empty slot
  int idHabilidad2 = 0;            ///< column `habilidad2`
  int idHabilidad3 = 0;            ///< column `habilidad3`

  /// A member-wise copy (the copy constructor does the same).
  Jugador Clone() const { return *this; }
  /// Orders by `numerocampo`, ascending: negative, 0 or positive.
  int CompareTo(const Jugador& other) const;

  /// 0 gives nothing; any other id is looked up in the registered power table
  /// (SetPowerTable). An id the table lacks throws std::out_of_range,
  /// like any missing-key look-up.
  std::optional<Habilidad> GetHabilidad(int idHabilidad) const;
  /// The same against an explicit table.
  std::optional<Habilidad> GetHabilidad(int idHabilidad, const PowerTable& powers) const;

  /// Powers of slots 1, 2, 3 in that order, empty slots skipped.
  std::vector<Habilidad> GetHabilidadesEspeciales() const;
  std::vector<Habilidad> GetHabilidadesEspeciales(const PowerTable& powers) const;
  /// Same as GetHabilidadesEspeciales (the read-only `habilidades` property).
  std::vector<Habilidad> habilidades() const { return GetHabilidadesEspeciales(); }

  /// The powers serving `tipo` that the player can still afford, slot order.
  std::vector<Habilidad> GetHabilidadesDelTipo(TiposAccion tipo) const;
  std::vector<Habilidad> GetHabilidadesDelTipo(TiposAccion tipo,
                                               const PowerTable& powers) const;

  bool operator==(const Jugador&) const = default;
};

/// The `atributo` word that serves an action; empty for actions no power serves.
std::string_view AttributeOfAction(TiposAccion tipo);

// ---------------------------------------------------------------------------
// Equipo: a CPU team (a row of `equipos`), or a generated online/event rival.
// ---------------------------------------------------------------------------
struct Equipo {
  /// The crests a generated rival draws from.
  static const std::vector<std::string>& RivalCrests();

  /// The empty team: numbers 0, texts empty, `ganado` false.
  Equipo() = default;
  /// Full constructor, in the order the store fills it.
  Equipo(int poder_, std::string dificultad_, int cantidadPremio_, std::string premio_,
         int idEquipo_, std::string nombre_, int idTorneo_, std::string escudo_,
         std::string camiseta_, bool ganado_, int premioBotella_);
  /// Generated rival for online and weekly-event matches. `esonline` is not
  /// used; `division` is the game manager's division (coins prize); crest and
  /// kit are drawn from `rng`.
  explicit Equipo(bool esonline, int division = 1, RandomSource& rng = Game().random());

  int idEquipo = 0;            ///< column `idequipo`; 1 is the user's own row
  int poder = 0;               ///< power paid for beating this team
  std::string nombre;          ///< team name
  int idTorneo = 0;            ///< column `idtorneo`
  std::string escudo;          ///< crest picture, e.g. "Escudo012"
  std::string camiseta;        ///< kit: "color00N" below 10, "color0NN" from 10
  bool ganado = false;         ///< reached: playable on the map (stored 1/0)
  std::string dificultad;      ///< "dificultadfacil", "dificultadmedia", "dificultaddificil"
  int cantidadPremio = 0;      ///< column `cantidadpremio`: coins paid for beating it
  std::string premio;          ///< reward player id as text, "0" none, "nulo" taken
  int premioBotella = 0;       ///< column `premiobotellas`: blue bottles paid
  int puntuacionMedia = 0;     ///< not stored; always 0

  bool operator==(const Equipo&) const = default;
};

/// Kit name for a kit number: "color00" + n below 10, "color0" + n from 10.
std::string ShirtName(int numEquipacion);

// ---------------------------------------------------------------------------
// Torneo: a tournament (a row of `torneos`).
// ---------------------------------------------------------------------------
struct Torneo {
  Torneo() = default;
  Torneo(int preciodesbloqueo_, int mercadodesbloqueado_, int activo_, std::string minutos_,
         int bloqueado_, int idTorneo_, std::string nombre_, int premio_)
      : preciodesbloqueo(preciodesbloqueo_),
        mercadodesbloqueado(mercadodesbloqueado_),
        activo(activo_),
        bloqueado(bloqueado_),
        idTorneo(idTorneo_),
        nombre(std::move(nombre_)),
        premio(premio_),
        minutos(std::move(minutos_)) {}

  int preciodesbloqueo = 0;     ///< power needed to unlock it
  int mercadodesbloqueado = 0;  ///< column `mercadobloqueado`: market lock flag (0/1)
  int activo = 0;               ///< active flag as stored
  int bloqueado = 0;            ///< 1 while locked
  int idTorneo = 0;             ///< 1, 2, 3 ... in map order
  std::string nombre;           ///< tournament name
  int premio = 0;               ///< column `premios`: coins paid on completion
  std::string minutos;          ///< match length text as stored

  bool operator==(const Torneo&) const = default;
};

// ---------------------------------------------------------------------------
// Estadisticas: the career statistics (the single row of `estadisticas`).
// ---------------------------------------------------------------------------
struct Estadisticas {
  /// Column names ActualizarEstadisticas may increment. GOLES_RECIBIDOS names
  /// no column; the store refuses it rather than failing a statement.
  static constexpr std::string_view PARTIDOS_GANADOS = "partidosGanados";
  static constexpr std::string_view PARTIDOS_EMPATADOS = "partidosEmpatados";
  static constexpr std::string_view PARTIDOS_PERDIDOS = "partidosPerdidos";
  static constexpr std::string_view GOLES_MARCADOS = "golesMarcados";
  static constexpr std::string_view GOLES_RECIBIDOS = "golesRecibidos";
  static constexpr std::string_view JUGADORES_COMPRADOS = "jugadoresComprados";

  Estadisticas() = default;
  Estadisticas(int partidosGanados_, int partidosPerdidos_, int partidosEmpatados_,
               int golesMarcados_, int eventosGanados_, int jugadoresComprados_)
      : partidosGanados(partidosGanados_),
        partidosPerdidos(partidosPerdidos_),
        partidosEmpatados(partidosEmpatados_),
        golesMarcados(golesMarcados_),
        eventosGanados(eventosGanados_),
        jugadoresComprados(jugadoresComprados_) {}

  int partidosGanados = 0;
  int partidosPerdidos = 0;
  int partidosEmpatados = 0;
  int golesMarcados = 0;
  int eventosGanados = 0;  ///< column `torneosGanados`
  int jugadoresComprados = 0;

  bool operator==(const Estadisticas&) const = default;
};

// ---------------------------------------------------------------------------
// DailyReward: one day of the daily-reward calendar (a row of `dailyreward`).
// ---------------------------------------------------------------------------
struct DailyReward {
  DailyReward() = default;
  DailyReward(int idDaily_, std::string tipoReward_, int cantidadReward_, int rewardMonedas_,
              int rewardPoder_)
      : idDaily(idDaily_),
        tipoReward(std::move(tipoReward_)),
        cantidadReward(cantidadReward_),
        rewardMonedas(rewardMonedas_),
        rewardPoder(rewardPoder_) {}

  int idDaily = 0;          ///< day number, 1..20
  std::string tipoReward;   ///< as stored (carried, not read)
  int cantidadReward = 0;   ///< as stored (carried, not read)
  int rewardMonedas = 0;    ///< coins of that day
  int rewardPoder = 0;      ///< power of that day

  bool operator==(const DailyReward&) const = default;
};

// ---------------------------------------------------------------------------
// ObjetoPlayerPref: the user's saved counters (the single row of `playerpref`).
// ---------------------------------------------------------------------------
struct ObjetoPlayerPref {
  ObjetoPlayerPref() = default;
  ObjetoPlayerPref(int poder_, int monedas_, int botellasazules_, int botellasrojas_,
                   int fichajetorneo_, int idDaily_)
      : poder(poder_),
        monedas(monedas_),
        botellasazules(botellasazules_),
        botellasrojas(botellasrojas_),
        fichajetorneo(fichajetorneo_),
        idDaily(idDaily_) {}

  int poder = 0;           ///< the power currency
  int monedas = 0;         ///< coins
  int botellasazules = 0;  ///< blue bottles (one player's energy)
  int botellasrojas = 0;   ///< red bottles (the whole squad's energy)
  int fichajetorneo = 0;   ///< tournament markets unlocked
  int idDaily = 0;         ///< column `iddaily`: daily-reward day reached, 1..20

  bool operator==(const ObjetoPlayerPref&) const = default;
};

// ---------------------------------------------------------------------------
// ObjetoFinPartido: bookkeeping around the last tournament match.
// ---------------------------------------------------------------------------
struct ObjetoFinPartido {
  /// Slot value meaning "no reward player is pending".
  static constexpr int kNoFieldNumber = 16;

  ObjetoFinPartido() = default;
  ObjetoFinPartido(int idTorneoActual_, int idPartidoActual_, bool isFinPartido_,
                   int idJugadorRecompensa_, int numeroCampo_)
      : idTorneoActual(idTorneoActual_),
        idPartidoActual(idPartidoActual_),
        isFinPartido(isFinPartido_),
        idJugadorRecompensa(idJugadorRecompensa_),
        numeroCampo(numeroCampo_) {}

  int idTorneoActual = 0;       ///< furthest tournament the map has moved on to
  int idPartidoActual = 0;      ///< CPU team currently selected
  bool isFinPartido = false;    ///< carried, not used
  int idJugadorRecompensa = 0;  ///< last reward player granted
  int numeroCampo = 0;          ///< slot the reward player took; 16 = none pending
};

// ---------------------------------------------------------------------------
// PartidoFinalizado: a finished online match, kept until the main menu stores it.
// ---------------------------------------------------------------------------
struct PartidoFinalizado {
  PartidoFinalizado() = default;
  PartidoFinalizado(std::string golesJugador_, std::string golesRival_, std::string nombreRival_)
      : golesJugador(std::move(golesJugador_)),
        golesRival(std::move(golesRival_)),
        nombreRival(std::move(nombreRival_)) {}

  std::string golesJugador;
  std::string golesRival;
  std::string nombreRival;
};

// ---------------------------------------------------------------------------
// PremiosEvento (value type): the prizes of one weekly-event day.
// ---------------------------------------------------------------------------
struct PremiosEvento {
  PremiosEvento() = default;
  PremiosEvento(int poder_, int monedas_, int botellas_)
      : poder(poder_), monedas(monedas_), botellas(botellas_) {}

  int poder = 0;
  int monedas = 0;
  int botellas = 0;

  bool operator==(const PremiosEvento&) const = default;
};

/// Kinds of reward shown on the reward card.
enum class RewardType : int {
  moneda = 0,       ///< coins
  poder = 1,        ///< power
  botellaazul = 2,  ///< blue bottles
  botellaroja = 3,  ///< red bottles
  jugador = 4,      ///< a player
  equipacion = 5,   ///< a kit
};

// ---------------------------------------------------------------------------
// RewardToCanvas (value type): one reward waiting for the reward card.
// ---------------------------------------------------------------------------
struct RewardToCanvas {
  RewardToCanvas() = default;
  RewardToCanvas(int rewardQuantity_, RewardType type_, std::optional<Jugador> j_ = std::nullopt,
                 int equipment_ = 0)
      : rewardQuantity(rewardQuantity_),
        type(type_),
        j(std::move(j_)),
        equipment(equipment_) {}

  int rewardQuantity = 0;
  RewardType type = RewardType::moneda;
  /// The player given, for `jugador` rewards. A copy, not a reference: the
  /// card only shows it, and a queued reward must not dangle when the lists
  /// are reloaded.
  std::optional<Jugador> j;
  int equipment = 0;  ///< kit number, for `equipacion` rewards
};

// ---------------------------------------------------------------------------
// The game manager's lists. A deque never moves its elements when rows are
// appended at either end, so screens may keep references into these lists
// across purchases and rewards. Erasing from the middle would move elements:
// the game never removes loaded rows (a sold player stays, tagged "vendido").
// ---------------------------------------------------------------------------
using PlayerList = std::deque<Jugador>;
using TeamList = std::deque<Equipo>;
using TournamentList = std::deque<Torneo>;

/// The empty player / empty team, handed out by reference when a look-up
/// finds nothing. Each call resets it first, so a caller that writes into
/// the returned record cannot leak that change into the next miss.
Jugador& EmptyPlayer();
Equipo& EmptyTeam();

/// Look-ups into the lists; a miss returns EmptyPlayer() / EmptyTeam().
Jugador& FindPlayerById(PlayerList& players, int idjugador);
Jugador& FindPlayerByFace(PlayerList& players, std::string_view face);
Equipo& FindTeamById(TeamList& players, int idEquipo);

// ---------------------------------------------------------------------------
// NickNames: the made-up rival handles (235 of them, fixed order).
// ---------------------------------------------------------------------------
struct NickNames {
  static constexpr int kCount = 235;
  NickNames();
  std::vector<std::string> listaNombresFalsos;
};

}  // namespace cancha
