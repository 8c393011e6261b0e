// The upgrade chain: version 1 to 7, one step per version.
//
// Each step runs inside one transaction together with its version bump, so a
// step that fails or is interrupted leaves the file exactly at the previous
// version, and running it again cannot add a second copy of its rows. The
// version only grows: a step never writes a version below the stored one.
//
// The ids, numbers and texts below belong to the game's own content: they
// name rows of the shipped database's first version (assets/content/).

#include <string>

#include "data/cargar_bbdd.h"
#include "platform/core/log.h"

namespace cancha {

namespace {

// ------------------------------------------------------------ step 1 data

struct SkillRow {
  int id;
  const char* poder;
  const char* nombre;
  const char* atributo;
  int primero;  // column `energia`
  int segundo;  // column `bonificacion`
};

// Step 1 inserts these with explicit ids, which the assignment table below and later star rows
// refer to. Ids 13 and 14 carry identical values but are both handed to players, so neither can be
// dropped without changing the assignments.
constexpr SkillRow kPowersV2[] = {
    {1, "entrada_especial", "entrada especial", "entrada", 10, 10},
    {2, "entrada_trueno", "entrada trueno", "entrada", 15, 20},
    {3, "entrada_fuego", "entrada fuego", "entrada", 20, 30},
    {4, "entrada_oso1", "entrada oso1", "entrada", 25, 40},
    {5, "entrada_oso2", "entrada oso2", "entrada", 30, 50},
    {6, "entrada_pantera", "entrada pantera", "entrada", 40, 60},
    {7, "driblar_especial", "driblar especial", "regate", 15, 15},
    {8, "driblar_trueno", "driblar trueno", "regate", 25, 30},
    {9, "driblar_fuego", "driblar fuego", "regate", 35, 45},
    {10, "pase_especial", "pase  especial", "pase", 15, 15},
    {11, "pase_trueno", "pase trueno", "pase", 25, 30},
    {12, "pase_fuego", "pase fuego", "pase", 35, 45},
    {13, "chute_trueno", "chute trueno", "disparo", 20, 20},
    {14, "chute_trueno", "chute trueno", "disparo", 20, 20},
    {15, "chute_fuego", "chute fuego", "disparo", 25, 30},
    {16, "chute_pantera", "chute pantera", "disparo", 25, 35},
    {17, "chute_lobo1", "chute lobo1", "disparo", 30, 35},
    {18, "chute_lobo2", "chute lobo2", "disparo", 30, 40},
    {19, "dragon_trueno", "dragon trueno", "disparo", 35, 40},
    {20, "dragon_fuego", "dragon fuego", "disparo", 40, 45},
    {21, "fenix_fuego", "fenix fuego", "disparo", 40, 55},
    {22, "fenix_basico", "fenix hielo", "disparo", 40, 55},
    {23, "atrapar_especial_mono", "parada especial mono", "atrapar", 20, 20},
    {24, "atrapar_especial_mono2", "parada especial mono2", "atrapar", 25, 30},
    {25, "atrapar_especial_trueno", "parada especial trueno", "atrapar", 20, 20},
    {26, "atrapar_especial", "atrapar especial", "atrapar", 15, 15},
};

// Inserted by step 4, with ids continuing after 26. The poder, nombre and atributo texts are
// independent columns: row 29 reuses the poder "chute_pantera" with the atributo "entrada". Both
// star tables below point at these ids.
constexpr SkillRow kPowersV5[] = {
    {27, "entrada_oso1", "beast fuego", "pase", 30, 35},
    {28, "entrada_oso2", "beast trueno", "pase", 35, 40},
    {29, "chute_pantera", "demon blue", "entrada", 35, 40},
    {30, "entrada_pantera", "demon purpure", "disparo", 40, 50},
    {31, "dragon_fuego", "dino fuego", "atrapar", 25, 30},
    {32, "dragon_trueno", "dino trueno", "disparo", 30, 30},
};

// Powers handed to existing players: {idjugador, habilidad1, habilidad2};
// habilidad2 0 means the statement sets only habilidad1. Player 212 appears
// twice, as in the released step; the second write changes nothing.
struct SkillAssignment {
  int idjugador;
  int h1;
  int h2;
};
// The order of the rows matters only where a player repeats, since each write replaces the earlier
// value. Row {10, 7, 19} sets both powers of player 10, while {3, 1, 0} sets habilidad1 of player
// 3 and leaves its habilidad2 as stored.
constexpr SkillAssignment kAssignmentsV2[] = {
    {1, 26, 0}, {10, 7, 19}, {11, 13, 0}, {3, 1, 0},
    {566, 26, 0}, {567, 1, 0}, {568, 10, 0}, {569, 7, 0},
    {570, 13, 0}, {571, 23, 0}, {572, 2, 0}, {573, 7, 0},
    {574, 8, 0}, {575, 15, 0}, {576, 23, 0}, {577, 3, 0},
    {578, 11, 0}, {579, 8, 0}, {580, 16, 0}, {581, 24, 0},
    {582, 4, 0}, {583, 8, 0}, {584, 9, 0}, {585, 18, 0},
    {586, 25, 0}, {587, 5, 0}, {588, 12, 0}, {589, 9, 0},
    {590, 20, 0}, {591, 24, 0}, {592, 6, 0}, {593, 9, 0},
    {594, 9, 0}, {595, 22, 0}, {26, 13, 0}, {37, 13, 0},
    {48, 13, 0}, {59, 13, 0}, {70, 13, 0}, {81, 13, 0},
    {212, 14, 0}, {92, 13, 0}, {103, 14, 0}, {114, 14, 0},
    {125, 14, 0}, {136, 14, 0}, {147, 14, 0}, {158, 14, 0},
    {169, 14, 0}, {180, 15, 0}, {191, 15, 0}, {202, 15, 0},
    {213, 15, 0}, {224, 15, 0}, {235, 15, 0}, {246, 15, 0},
    {257, 16, 0}, {268, 16, 0}, {279, 16, 0}, {290, 16, 0},
    {301, 16, 0}, {312, 16, 0}, {323, 16, 0}, {334, 17, 7},
    {345, 17, 10}, {356, 17, 11}, {367, 17, 8}, {378, 17, 12},
    {389, 17, 9}, {400, 17, 7}, {411, 19, 10}, {422, 19, 11},
    {433, 19, 8}, {444, 19, 12}, {455, 19, 9}, {466, 19, 7},
    {477, 19, 10}, {488, 21, 11}, {499, 21, 8}, {510, 21, 12},
    {521, 21, 9}, {532, 21, 7}, {543, 21, 10}, {554, 21, 11},
    {565, 21, 12}, {445, 25, 0}, {456, 23, 0}, {467, 24, 0},
    {478, 25, 0}, {489, 23, 0}, {500, 24, 0}, {511, 25, 0},
    {522, 23, 0}, {533, 24, 0}, {544, 25, 0}, {555, 23, 0},
    {212, 14, 0},
};

// ------------------------------------------------------------ step 2 data

struct ShirtChange {
  int idequipo;
  const char* camiseta;
};
constexpr ShirtChange kShirtsV3[] = {
    {25, "color010"}, {11, "color010"}, {22, "color011"}, {41, "color011"},
    {16, "color012"}, {26, "color012"}, {30, "color013"}, {40, "color013"},
};

// Holds final values, not differences: the update overwrites all five attributes whatever the row
// held before.
struct AttributeCorrection {
  int idjugador;
  int velocidad, defensa, pase, regate, disparo;
};
constexpr AttributeCorrection kAttributesV3[] = {
    {171, 26, 31, 26, 26, 26}, {172, 26, 31, 26, 26, 26}, {173, 26, 31, 26, 26, 26},
    {174, 26, 31, 26, 26, 26}, {176, 26, 26, 31, 26, 26}, {177, 26, 26, 31, 26, 26},
    {178, 26, 26, 31, 26, 26}, {180, 26, 26, 26, 26, 31}, {203, 26, 44, 33, 33, 33},
    {204, 33, 44, 33, 33, 33}, {205, 33, 44, 33, 33, 33}, {206, 33, 44, 33, 33, 33},
    {207, 33, 44, 33, 33, 33}, {208, 33, 33, 44, 33, 33}, {211, 33, 33, 44, 33, 33},
    {209, 33, 33, 33, 44, 33}, {210, 33, 33, 33, 44, 33},
};

// ------------------------------------------------------------ step 4 data

constexpr const char* kTournament8Name = "Copa Dragón";

// One new team, together with the figures from which step 4 builds its ten ordinary players; the
// eleventh comes from kStarsT8.
struct TeamT8 {
  int idequipo;
  int poder;
  const char* camiseta;
  // Read together with premio: 8 with "botellaazul" for team 52, 320 with "moneda" for team 53.
  // Step 5 later overwrites both columns for these teams.
  int cantidadpremio;
  const char* premio;
  const char* escudo;
  const char* nombre;
  int valor;     // every squad filler's rating
  int base;      // every attribute but the raised one
  int raised;   // the raised attribute
};
// Paired with kStarsT8 by index, so the two tables must keep the same length and order.
constexpr TeamT8 kTeamsT8[] = {
    {52, 5200, "color011", 8, "botellaazul", "escudo_new_01", "Dragones Carmesí", 400, 300, 425},
    {53, 5300, "color005", 320, "moneda", "escudo_new_02", "Grifos de Plata", 420, 320, 450},
    {54, 5400, "color008", 2, "botellaroja", "escudo_new_03", "Minotauros FC", 450, 350, 480},
    {55, 5500, "color003", 350, "moneda", "escudo_new_04", "Hidras del Norte", 480, 370, 510},
    {56, 5600, "color004", 375, "moneda", "escudo_new_05", "Krakens Abisales", 510, 400, 525},
    {57, 5700, "color007", 500, "moneda", "escudo_new_06", "Titanes Eternos", 520, 450, 575},
};

struct StarT8 {
  // The squad place the star takes instead of an ordinary player; it must lie in 1 to 11 or the
  // star is never inserted.
  int slot;
  const char* posicion;
  int estrellas;
  int nivelmaximo;
  int habilidad1;
  const char* foto;
  int preciomoneda;
  // Bound to velocidad, defensa, pase, regate and disparo, in that order. The rating is computed
  // from them, not stored here.
  int v, d, p, r, s;
  const char* nombre;
  const char* piel;
};
// Row 0 joins team 52 and row 5 joins team 57. Each star brings one of the powers 27 to 32, and
// its posicion agrees with what PositionOfSlot gives for its slot.
constexpr StarT8 kStarsT8[] = {
    {8, "MF", 2, 20, 27, "cara058", 6800, 300, 425, 300, 300, 300, "Bestia Bombín", "BF6E49"},
    {8, "MF", 3, 25, 28, "cara059", 7000, 320, 450, 300, 320, 320, "Trueno Tiralíneas", "F2C9A0"},
    {4, "DEF", 2, 20, 29, "cara061", 7150, 350, 480, 350, 350, 350, "Demonio Muralla", "964F4F"},
    {11, "FWD", 3, 25, 30, "cara062", 7375, 370, 370, 370, 370, 510, "Púrpura Cañonazo", "E0AC69"},
    {1, "GK", 2, 20, 31, "cara063", 7500, 400, 525, 400, 400, 400, "Dino Manoplas", "BF6E49"},
    {10, "FWD", 3, 25, 32, "cara060", 8000, 450, 450, 450, 450, 575, "Rex Trallazo", "F2C9A0"},
};

// Four-four-two slot order: 1 keeper, 2-5 defenders, 6-9 midfielders, 10-11 forwards.
const char* PositionOfSlot(int slot) {
  // The tests run upwards, so each one relies on the earlier ones having failed: slot 7 is not 1
  // and not within 5, but is within 9, giving "MF". Callers pass 1 to 11; the function does not
  // check the range.
  if (slot == 1) return "GK";
  if (slot <= 5) return "DEF";
  if (slot <= 9) return "MF";
  return "FWD";
}

// ------------------------------------------------------------ step 5 data

struct DayPrize {
  int dia, monedas, poder;
};
// Keyed by dia, which is matched against iddaily. These rows are updated, not inserted, so a day
// missing from the dailyreward table is passed over without an error.
constexpr DayPrize kDailyPrizes[] = {
    {1, 35, 30},    {2, 42, 37},    {3, 55, 50},    {4, 72, 67},    {5, 94, 89},
    {6, 119, 114},  {7, 147, 142},  {8, 178, 173},  {9, 218, 213},  {10, 263, 258},
    {11, 312, 307}, {12, 364, 359}, {13, 381, 372}, {14, 403, 389}, {15, 428, 411},
    {16, 456, 436}, {17, 487, 464}, {18, 527, 495}, {19, 572, 535}, {20, 621, 580},
};

// {team, power, coins, premio reset to "0"?, bottles (-1 = left at the default)}
struct TeamPrize {
  // monedas goes into cantidadpremio. The last two fields choose among four UPDATE texts, so a row
  // can leave premio or premiobotellas untouched.
  int idequipo, poder, monedas;
  bool prizeToZero;
  int botellas;
};
// Runs after step 4, so it also covers the teams added there. Team 52 was inserted with poder 5200
// and a prize of 8 "botellaazul"; its row here changes that to poder 1200, cantidadpremio 1500,
// premio '0' and premiobotellas 1.
constexpr TeamPrize kTeamPrizes[] = {
    {2, 32, 37, false, -1},    {3, 45, 50, true, 1},      {4, 62, 67, true, -1},
    {5, 84, 89, true, 3},      {6, 109, 114, true, 3},    {7, 114, 119, true, 1},
    {8, 121, 126, true, -1},   {9, 134, 139, true, -1},   {10, 151, 156, true, 3},
    {11, 173, 178, true, 1},   {12, 198, 203, true, 5},   {13, 203, 216, true, -1},
    {14, 210, 233, true, 2},   {15, 223, 255, true, 1},   {16, 240, 280, true, -1},
    {17, 262, 208, true, 2},   {18, 287, 339, true, -1},  {19, 315, 379, true, -1},
    {20, 346, 424, true, 1},   {21, 351, 437, true, -1},  {22, 358, 459, true, 1},
    {23, 371, 484, false, -1}, {24, 288, 512, true, -1},  {25, 410, 543, true, 2},
    {26, 435, 583, true, -1},  {27, 463, 628, true, -1},  {28, 494, 641, true, 1},
    {29, 534, 658, true, -1},  {30, 541, 680, true, -1},  {31, 554, 705, true, -1},
    {32, 571, 733, true, 2},   {33, 593, 764, true, -1},  {34, 618, 804, true, -1},
    {35, 646, 849, true, 1},   {36, 677, 862, true, -1},  {37, 717, 879, true, 2},
    {38, 724, 901, true, 1},   {39, 737, 926, true, -1},  {40, 754, 954, true, -1},
    {41, 776, 985, true, -1},  {42, 801, 1025, true, 2},  {43, 829, 1070, false, 1},
    {44, 900, 1200, true, -1}, {45, 905, 1207, true, -1}, {46, 912, 1220, true, 2},
    {47, 925, 1242, true, -1}, {48, 942, 1267, true, 3},  {49, 964, 1295, true, -1},
    {50, 989, 1326, true, -1}, {51, 1017, 1366, true, -1}, {52, 1200, 1500, true, 1},
    {53, 1210, 1541, true, 2}, {54, 1236, 1586, true, -1}, {55, 1272, 1631, true, 3},
    {56, 1316, 1676, true, -1}, {57, 1386, 1719, true, 5},
};

// Pairs of {idtorneo, premios}. Tournament 8 is inserted with 600 in step 4 and raised to 4000
// here, so a file passing through both steps ends with 4000.
constexpr int kTournamentPrizes[][2] = {{1, 200},  {2, 400},  {3, 700},  {4, 1100},
                                      {5, 1600}, {6, 2200}, {7, 3000}, {8, 4000}};

// ------------------------------------------------------------ step 6 data

struct EventStar {
  const char* foto;
  const char* posicion;
  int h1, h2;
  const char* piel;
  int preciopoder;
  // Stored as written and not recomputed by PositionRating, so a change to the attributes that
  // follow does not carry over to it.
  int valor;
  int v, d, p, r, s;
  const char* nombre;
};
// A row's place in this table becomes part of the player's id in step 6. Inserting or reordering
// rows would give the same star different ids in files upgraded before and after the change, so
// the order has to stay fixed.
constexpr EventStar kEventStars[] = {
    {"cara064", "FWD", 18, 9, "", 2000, 222, 170, 120, 170, 150, 240, "Lobo Centella"},
    {"cara065", "FWD", 19, 8, "", 2000, 227, 180, 120, 160, 130, 250, "Trueno Gambeta"},
    {"cara080", "FWD", 21, 12, "", 2000, 222, 175, 110, 180, 110, 245, "Fénix Volea"},
    {"cara088", "FWD", 30, 11, "", 2000, 215, 190, 130, 180, 140, 220, "Morado Rabona"},
    {"cara068", "FWD", 22, 8, "BF6E49", 2000, 167, 130, 110, 160, 130, 190, "Hielo Chilena"},
    {"cara086", "FWD", 29, 27, "BF6E49", 2000, 278, 220, 150, 200, 190, 300, "Diablo Azul"},
    {"cara070", "FWD", 30, 28, "BF6E49", 2000, 267, 200, 140, 190, 200, 290, "Bestia Tacón"},
    {"cara091", "FWD", 11, 19, "", 2000, 240, 190, 185, 245, 185, 190, "Rayo Pasillo"},
    {"cara089", "MF", 12, 5, "BF6E49", 2000, 229, 150, 200, 235, 200, 180, "Brasa Compás"},
    {"cara067", "MF", 27, 8, "", 2000, 221, 180, 170, 220, 205, 160, "Garra Pincel"},
    {"cara090", "MF", 12, 4, "", 2000, 274, 210, 215, 290, 220, 140, "Maestro Brújula"},
    {"cara078", "MF", 28, 22, "964F4F", 2000, 176, 120, 140, 190, 110, 130, "O'Brasa Mediocampo"},
    {"cara079", "FWD", 27, 6, "BF6E49", 2000, 206, 220, 105, 200, 120, 190, "Pantera Sprint"},
    {"cara087", "MF", 11, 19, "BF6E49", 2000, 163, 110, 120, 170, 140, 130, "Chispa Enlace"},
    {"cara081", "MF", 12, 9, "", 20000, 266, 200, 185, 280, 200, 200, "Cerebro Dorado"},
    {"cara082", "MF", 28, 21, "", 20000, 203, 150, 155, 205, 180, 160, "Volcán Batuta"},
    {"cara083", "GK", 6, 12, "", 20000, 242, 180, 260, 160, 165, 175, "Pulpo Guantes"},
    {"cara084", "DEF", 5, 11, "BF6E49", 40000, 242, 200, 250, 140, 200, 180, "Oso Cerrojo"},
    {"cara085", "DEF", 4, 8, "", 20000, 306, 250, 310, 220, 230, 245, "Muro Granito"},
    {"sincara", "DEF", 5, 28, "", 20000, 172, 105, 190, 130, 115, 125, "Sombra Anónima"},
    {"cara066", "DEF", 6, 9, "", 20000, 223, 170, 225, 180, 165, 190, "Pantera Candado"},
    {"cara073", "DEF", 4, 27, "BF6E49", 40000, 187, 150, 200, 120, 140, 110, "Tanque Barrera"},
    {"cara072", "DEF", 5, 11, "", 20000, 183, 130, 195, 135, 145, 120, "Roca Patadón"},
    {"cara074", "GK", 24, 0, "", 20000, 256, 170, 300, 170, 110, 140, "Mono Palomita"},
    {"cara071", "GK", 31, 0, "", 20000, 261, 160, 310, 160, 120, 150, "Dino Paradón"},
};

// ------------------------------------------------------------- statements

constexpr const char* kInsertPower =
    "INSERT INTO habilidades (poder, energia, idhabilidad, nombre, bonificacion, atributo) "
    "VALUES (?, ?, ?, ?, ?, ?);";
constexpr const char* kUpdatePower1 =
    "UPDATE jugadores SET habilidad1 = ? WHERE idjugador = ?;";
constexpr const char* kUpdatePower12 =
    "UPDATE jugadores SET habilidad1 = ?, habilidad2 = ? WHERE idjugador = ?;";
constexpr const char* kRename = "UPDATE jugadores SET nombre = ? WHERE idjugador = ?;";
// The two doubling statements have conditions that exclude each other, so no player is doubled
// twice in one run and their order does not matter. Doubling is not repeatable, though: only the
// version check and the shared transaction keep a price from growing again on a later start.
constexpr const char* kDoublePriceOnePower =
    "UPDATE jugadores SET preciopoder = (preciopoder * 2) WHERE habilidad1 <> 0 AND habilidad2 = 0;";
// Players with two powers have both prices doubled, whereas the statement above touches
// preciopoder alone. Player 10, given powers 7 and 19, falls here.
constexpr const char* kDoublePriceTwoPowers =
    "UPDATE jugadores SET preciopoder = (preciopoder * 2), preciomoneda = (preciomoneda * 2) "
    "WHERE habilidad1 <> 0 AND habilidad2 <> 0;";

constexpr const char* kUpdateTeamShirt =
    "UPDATE equipos SET camiseta = ? WHERE idequipo = ?;";
constexpr const char* kUpdateAttributes =
    "UPDATE jugadores SET velocidad = ?, defensa = ?, pase = ?, regate = ?, disparo = ? "
    "WHERE idjugador = ?;";

constexpr const char* kCreateStatistics =
    "CREATE TABLE estadisticas(partidosGanados integer NOT NULL, partidosPerdidos integer NOT "
    "NULL, partidosEmpatados integer NOT NULL, golesMarcados integer NOT NULL, torneosGanados "
    "integer NOT NULL, jugadoresComprados integer NOT NULL);";
// Has no column list, so the number of values must match the six columns of the table created just
// before. Each column is NOT NULL, hence the explicit zeros.
constexpr const char* kInsertStatistics = "INSERT INTO estadisticas VALUES(0,0,0,0,0,0);";

constexpr const char* kInsertTournament =
    "INSERT INTO torneos (preciodesbloqueo, mercadobloqueado, activo, minutos, bloqueado, "
    "idtorneo, nombre, premios) VALUES (?, ?, ?, ?, ?, ?, ?, ?);";
constexpr const char* kInsertTeam =
    "INSERT INTO equipos (poder, dificultad, camiseta, cantidadpremio, premio, ganado, idequipo, "
    "nombre, idtorneo, escudo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";
// Shared by steps 4 and 6. The 26 placeholders are filled by position, so the bind lists there
// must follow this column order exactly. A missing value at the end would be left NULL without a
// bind error, while an extra one makes the bind throw.
constexpr const char* kInsertPlayer =
    "INSERT INTO jugadores (habilidad1, habilidad2, habilidad3, piel, preciopoder, numerocampo, "
    "estrellas, nivelmaximo, experienciaactual, experienciamaxima, energiaactual, energiamaxima, "
    "nivelactual, idjugador, idequipo, nombre, foto, posicion, estitular, preciomoneda, valor, "
    "velocidad, defensa, pase, regate, disparo) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";

// Added without a default, so existing rows hold NULL until the updates from kDailyPrizes fill
// them; a day outside that table keeps NULL.
constexpr const char* kAddRewardCoins = "ALTER TABLE dailyreward ADD rewardmonedas NUMERIC";
constexpr const char* kAddRewardPower = "ALTER TABLE dailyreward ADD rewardpoder NUMERIC";
constexpr const char* kUpdateDaily =
    "UPDATE dailyreward SET rewardmonedas = ?, rewardpoder = ? WHERE iddaily = ?;";
// SQLite accepts a NOT NULL column added this way only with a non-NULL default. The 0 is also what
// teams with botellas -1 end up with.
constexpr const char* kAddBottlePrize =
    "ALTER TABLE equipos ADD premiobotellas NUMERIC NOT NULL DEFAULT 0;";
constexpr const char* kUpdateTeamPrize =
    "UPDATE equipos SET poder = ?, cantidadpremio = ? WHERE idequipo = ?;";
constexpr const char* kUpdateTeamPrizeZero =
    "UPDATE equipos SET poder = ?, cantidadpremio = ?, premio = '0' WHERE idequipo = ?;";
constexpr const char* kUpdateTeamPrizeBottles =
    "UPDATE equipos SET poder = ?, cantidadpremio = ?, premiobotellas = ? WHERE idequipo = ?;";
// Writes premio '0' and the bottle count together, for rows with prizeToZero set and botellas of 0
// or more, such as team 3 with 1 bottle.
constexpr const char* kUpdateTeamPrizeNoBottles =
    "UPDATE equipos SET poder = ?, cantidadpremio = ?, premio = '0', premiobotellas = ? "
    "WHERE idequipo = ?;";
constexpr const char* kUpdateTournamentPrize = "UPDATE torneos SET premios = ? WHERE idtorneo = ?;";

// Counts the key attribute three times, velocidad once and the other three at half, then divides
// by 5. The key is defensa for GK and DEF, pase for MF, and disparo for any other text. The
// weights add up to 5.5, so five attributes of 100 rate 110, not 100. Each half is truncated
// separately: the MF star with 300, 425, 300, 300, 300 gives (300 + 900 + 212 + 150 + 150) / 5 =
// 342.
int PositionRating(const char* posicion, int v, int d, int p, int r, int s) {
  std::string pos(posicion);
  if (pos == "GK" || pos == "DEF") return (v + d * 3 + p / 2 + r / 2 + s / 2) / 5;
  if (pos == "MF") return (v + p * 3 + d / 2 + r / 2 + s / 2) / 5;
  return (v + s * 3 + d / 2 + r / 2 + p / 2) / 5;
}

}  // namespace

// Runs one statement of a step: the test hook first (it may throw to
// simulate a failure right here), then prepare, bind, step, finalize.
void CargarBBDD::RunStatement(int step, int& statement) {
  // The hook sees a zero-based index within the step, because the count rises only afterwards. The
  // SQL itself is run by the caller once this returns, so a throw here stops the step before that
  // statement touches the file.
  if (stepHook_) stepHook_(step, statement);
  ++statement;
}

// Opens a transaction, runs the body if the stored version equals step, raises the version and
// commits. A file at version 3 skips the bodies of steps 1 and 2, runs step 3, and is at 4 when
// step 4 looks. If anything throws before the commit, the Transaction destructor undoes the body's
// rows and the version change together.
void CargarBBDD::RunStep(int step, const std::function<void(int& statement)>& body) {
  Transaction tx(db_);
  // Tests for equality, not "at least", because bodies hold work that must not be repeated, such
  // as doubling prices or creating a table.
  if (GetVersionActualBD() == step) {
    int statement = 0;
    body(statement);
  }
  Log("Version" + std::to_string(step + 1));
  // For a file already past this step the condition is false, so passing through the chain writes
  // nothing and cannot lower its version.
  if (GetVersionActualBD() < step + 1) ActualizarVersionBD(step + 1);
  tx.Commit();
}

// Entry to the chain: each step calls the next after its own transaction has committed. An
// exception in step 4 therefore leaves steps 1 to 3 in place, and the next call resumes at step 4.
// The order inside this step matters too: powers first, then their assignment to players, then the
// price changes that depend on who has powers.
void CargarBBDD::UpgradeDB() {
  RunStep(1, [this](int& n) {
    for (const auto& h : kPowersV2) {
      RunStatement(1, n);
      Statement st(db_, kInsertPower);
      st.BindAll(h.poder, h.primero, h.id, h.nombre, h.segundo, h.atributo).Run();
    }
    for (const auto& a : kAssignmentsV2) {
      RunStatement(1, n);
      // A zero selects the shorter UPDATE so that a habilidad2 already in the row survives instead
      // of being overwritten with 0.
      if (a.h2 == 0) {
        Statement st(db_, kUpdatePower1);
        st.BindAll(a.h1, a.idjugador).Run();
      } else {
        Statement st(db_, kUpdatePower12);
        st.BindAll(a.h1, a.h2, a.idjugador).Run();
      }
    }
    RunStatement(1, n);
    {
      Statement st(db_, kRename);
      st.BindAll("Player 9", 541).Run();
    }
    RunStatement(1, n);
    {
      // Has to follow the assignments above, since its WHERE clause reads the powers they have
      // just written. Running it earlier would miss the players who gain a power in this step.
      Statement st(db_, kDoublePriceOnePower);
      st.Run();
    }
    RunStatement(1, n);
    {
      Statement st(db_, kDoublePriceTwoPowers);
      st.Run();
    }
  });
  UpgradeDBversion2();
}

// Both loops write absolute values by id, and an id with no matching row simply changes nothing.
void CargarBBDD::UpgradeDBversion2() {
  RunStep(2, [this](int& n) {
    for (const auto& c : kShirtsV3) {
      RunStatement(2, n);
      Statement st(db_, kUpdateTeamShirt);
      st.BindAll(c.camiseta, c.idequipo).Run();
    }
    for (const auto& a : kAttributesV3) {
      RunStatement(2, n);
      Statement st(db_, kUpdateAttributes);
      st.BindAll(a.velocidad, a.defensa, a.pase, a.regate, a.disparo, a.idjugador).Run();
    }
  });
  UpgradeDBversion3();
}

void CargarBBDD::UpgradeDBversion3() {
  RunStep(3, [this](int& n) {
    RunStatement(3, n);
    // There is no IF NOT EXISTS, so a second run would throw. The version check prevents that, and
    // since SQLite rolls back schema changes as well, a failure at the INSERT below also removes
    // the table.
    db_.Exec(kCreateStatistics);
    RunStatement(3, n);
    db_.Exec(kInsertStatistics);
  });
  UpgradeDBversion4();
}

void CargarBBDD::UpgradeDBversion4() {
  RunStep(4, [this](int& n) {
    // Read before any player is added, so the ids allocated below depend only on what the file
    // held when the step began.
    const int maxId = RecuperarMaxIdJugador();
    RunStatement(4, n);
    {
      Statement st(db_, kInsertTournament);
      // Follows the column order of kInsertTournament: the first value is preciodesbloqueo, 8 is
      // idtorneo and the final 600 is premios.
      st.BindAll(120000, 1, 0, "00:59:59", 1, 8, kTournament8Name, 600).Run();
    }
    for (const auto& e : kTeamsT8) {
      RunStatement(4, n);
      Statement st(db_, kInsertTeam);
      st.BindAll(e.poder, "dificultaddificil", e.camiseta, e.cantidadpremio, e.premio, 0,
                 e.idequipo, e.nombre, 8, e.escudo)
          .Run();
    }
    for (const auto& h : kPowersV5) {
      RunStatement(4, n);
      Statement st(db_, kInsertPower);
      st.BindAll(h.poder, h.primero, h.id, h.nombre, h.segundo, h.atributo).Run();
    }
    // Ids start at the largest plus 2, as the released step allocated them.
    int id = maxId + 2;
    // Builds six squads of eleven, 66 players. The id advances with the slot and is not restarted
    // per team: with a largest id of 600, team 52 gets 602 to 612, team 53 starts at 613, and the
    // last player is 667.
    for (size_t t = 0; t < std::size(kTeamsT8); ++t) {
      const TeamT8& e = kTeamsT8[t];
      const StarT8& star = kStarsT8[t];
      for (int slot = 1; slot <= 11; ++slot, ++id) {
        RunStatement(4, n);
        Statement st(db_, kInsertPlayer);
        // The star replaces the ordinary player of that slot rather than joining as a twelfth, so
        // slots 1 to 11 are each filled once per team.
        if (slot == star.slot) {
          int valor = PositionRating(star.posicion, star.v, star.d, star.p,
                                 star.r, star.s);
          st.BindAll(star.habilidad1, 0, 0, star.piel, 40000, slot, star.estrellas,
                     star.nivelmaximo, 1, 4000, 100, 100, 1, id, e.idequipo, star.nombre,
                     star.foto, star.posicion, "8", star.preciomoneda, valor,
                     star.v, star.d, star.p, star.r, star.s);
        } else {
          const char* pos = PositionOfSlot(slot);
          // Indexes follow the bind order: 0 velocidad, 1 defensa, 2 pase, 3 regate, 4 disparo.
          // All start at the team's base and exactly one is raised below.
          int a[5] = {e.base, e.base, e.base, e.base, e.base};
          std::string p(pos);
          if (p == "GK" || p == "DEF") a[1] = e.raised;
          else if (p == "MF") a[slot % 2 == 0 ? 2 : 3] = e.raised;
          else a[4] = e.raised;
          std::string nombre = "Player " + std::to_string(slot);
          // The remainder plus 1 stays within 1 to 8, a single digit, so the fixed "cara00" prefix
          // yields a three-digit number. Team 52, slot 1: 53 % 8 = 5, giving "cara006".
          std::string foto = "cara00" + std::to_string(1 + (slot + e.idequipo) % 8);
          int estrellas = 1 + slot % 2;
          // Slots 3, 6 and 9 take the first piel value and the others the second. The rating bound
          // here is the team's fixed valor, not a result of PositionRating.
          st.BindAll(0, 0, 0, slot % 3 == 0 ? "BF6E49" : "F2C9A0", 40000, slot, estrellas, 5, 1,
                     4000, 100, 100, 1, id, e.idequipo, nombre, foto, pos, "999", 0, e.valor,
                     a[0], a[1], a[2], a[3], a[4]);
        }
        st.Run();
      }
    }
  });
  UpgradeDBversion5();
}

// Adds columns before filling them, because SQLite checks column names when a statement is
// prepared: an UPDATE naming rewardmonedas or premiobotellas would throw if it came ahead of its
// ALTER TABLE.
void CargarBBDD::UpgradeDBversion5() {
  RunStep(5, [this](int& n) {
    RunStatement(5, n);
    db_.Exec(kAddRewardCoins);
    RunStatement(5, n);
    db_.Exec(kAddRewardPower);
    for (const auto& d : kDailyPrizes) {
      RunStatement(5, n);
      Statement st(db_, kUpdateDaily);
      st.BindAll(d.monedas, d.poder, d.dia).Run();
    }
    RunStatement(5, n);
    db_.Exec(kAddBottlePrize);
    for (const auto& e : kTeamPrizes) {
      RunStatement(5, n);
      // A negative count means premiobotellas is left out of the UPDATE and stays at its default
      // 0. Either way prizeToZero then decides whether premio is overwritten, and the bottle
      // count, when present, is bound just before idequipo.
      if (e.botellas < 0) {
        Statement st(db_, e.prizeToZero ? kUpdateTeamPrizeZero : kUpdateTeamPrize);
        st.BindAll(e.poder, e.monedas, e.idequipo).Run();
      } else {
        Statement st(db_, e.prizeToZero ? kUpdateTeamPrizeNoBottles
                                        : kUpdateTeamPrizeBottles);
        st.BindAll(e.poder, e.monedas, e.botellas, e.idequipo).Run();
      }
    }
    for (const auto& t : kTournamentPrizes) {
      RunStatement(5, n);
      Statement st(db_, kUpdateTournamentPrize);
      // The value comes before the key because the placeholder for premios precedes the one in the
      // WHERE clause.
      st.BindAll(t[1], t[0]).Run();
    }
  });
  UpgradeDBversion6();
}

// Last step of the chain, so nothing is called after it. It adds the event stars as players under
// kNoTeamId.
void CargarBBDD::UpgradeDBversion6() {
  RunStep(6, [this](int& n) {
    // The id of row k is the digits of K followed by the digits of k, as the
    // released step wrote them; refuse ids that would not fit 32 bits
    // rather than wrap into a negative or colliding id.
    const std::string k = std::to_string(static_cast<long long>(RecuperarMaxIdJugador()) + 1);
    int row = 1;
    for (const auto& e : kEventStars) {
      RunStatement(6, n);
      // Joins digits instead of adding: if the largest id is 699, K is 700, row 1 becomes 7001 and
      // row 25 becomes 70025. With K fixed the results differ from one another and exceed the ids
      // already stored.
      long long id = std::stoll(k + std::to_string(row));
      // The two-digit rows reach the limit first. K = 21474836 still fits at row 25 (2147483625),
      // but K = 21474837 fails at row 10 (2147483710). The throw rolls back the nine stars already
      // inserted along with the step.
      if (id > 2147483647LL) throw DbError("event star id " + std::to_string(id) + " overflows");
      Statement st(db_, kInsertPlayer);
      st.BindAll(e.h1, e.h2, 0, e.piel, e.preciopoder, 0, 4, 99, 1, 4000, 100, 100, 1,
                 static_cast<int>(id), kNoTeamId, e.nombre, e.foto, e.posicion, "999",
                 0, e.valor, e.v, e.d, e.p, e.r, e.s)
          .Run();
      ++row;
    }
  });
}

}  // namespace cancha
