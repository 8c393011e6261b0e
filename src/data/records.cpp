/*
 * Implements the game records' constructors, the look-ups in the loaded lists and the resolution
 * of a player's power ids. Power look-ups work on a table passed in or on one registered for the
 * whole program, which a loader can supply on first need. Ids become Habilidad copies in slot
 * order, and these are then filtered by action and current energy. List look-ups return references
 * into the list itself, or a shared blank record on a miss.
 */
#include "data/records.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace cancha {

namespace {
// Not owned: whoever registers the table, or returns it from the loader, must keep it alive.
const PowerTable* g_powerTable = nullptr;
std::function<const PowerTable*()> g_powerLoader;

// The registered table, loaded on first use when a loader is registered.
const PowerTable* TableInUse() {
  // A loader that returns nullptr is called again on the next look-up, since only a non-null
  // result ends the search.
  if (!g_powerTable && g_powerLoader) g_powerTable = g_powerLoader();
  return g_powerTable;
}
}  // namespace

// Passing nullptr while a loader is registered makes the next look-up that needs the table load it
// again.
void SetPowerTable(const PowerTable* powers) { g_powerTable = powers; }
// Does not trigger the loader, so it can return nullptr before the first look-up.
const PowerTable* GetPowerTable() { return g_powerTable; }
// Leaves a table already in use untouched; the new loader matters only once there is none.
void SetPowerTableLoader(std::function<const PowerTable*()> loader) {
  g_powerLoader = std::move(loader);
}

// Most parameters are neighbouring ints, so the compiler accepts swapped arguments silently. The
// initialisers follow the field order, where `valorpase` comes after `valordisparo`, not the
// parameter order.
Jugador::Jugador(int idjugador_, int numerocampo_, std::string nombre_, std::string posicion_,
                 int idEquipo_, int valorglobal_, int valorvelocidad_, int valordefensa_,
                 int valorpase_, int valorregate_, int valordisparo_, int valorenergiaactual_,
                 int valorenergiamaxima_, int valorexperienciaactual_,
                 int valorexperienciamaxima_, int valornivelactual_, int valornivelmaximo_,
                 std::string valorfoto_, int valorEstrellas_, std::string valorEsTitular_,
                 int valorPrecioMoneda_, int valorPrecioPoder_, std::string valorPiel_,
                 int idHabilidad1_, int idHabilidad2_, int idHabilidad3_)
    : idjugador(idjugador_),
      numerocampo(numerocampo_),
      nombre(std::move(nombre_)),
      posicion(std::move(posicion_)),
      idEquipo(idEquipo_),
      valorglobal(valorglobal_),
      valorvelocidad(valorvelocidad_),
      valordefensa(valordefensa_),
      valorregate(valorregate_),
      valordisparo(valordisparo_),
      valorpase(valorpase_),
      valorenergiaactual(valorenergiaactual_),
      valorenergiamaxima(valorenergiamaxima_),
      valorexperienciaactual(valorexperienciaactual_),
      valorexperienciamaxima(valorexperienciamaxima_),
      valornivelactual(valornivelactual_),
      valornivelmaximo(valornivelmaximo_),
      valorfoto(std::move(valorfoto_)),
      valorEstrellas(valorEstrellas_),
      valorEsTitular(std::move(valorEsTitular_)),
      valorPrecioMoneda(valorPrecioMoneda_),
      valorPrecioPoder(valorPrecioPoder_),
      valorPiel(std::move(valorPiel_)),
      idHabilidad1(idHabilidad1_),
      idHabilidad2(idHabilidad2_),
      idHabilidad3(idHabilidad3_) {}

int Jugador::CompareTo(const Jugador& other) const {
  // Subtracting the two comparisons gives exactly -1, 0 or 1 and cannot overflow as a difference
  // of the numbers could: slot 3 against slot 7 is 0 - 1 = -1.
  return (numerocampo > other.numerocampo) - (numerocampo < other.numerocampo);
}

std::optional<Habilidad> Jugador::GetHabilidad(int idHabilidad,
                                               const PowerTable& powers) const {
  if (idHabilidad == 0) return std::nullopt;
  // A stored id the table lacks is a data fault; a player who carries it
  // plays on without that power rather than stopping the screen that asked.
  auto it = powers.find(idHabilidad);
  if (it == powers.end()) {
    Log("records: player " + std::to_string(idjugador) + " has unknown power id " + std::to_string(idHabilidad));
    return std::nullopt;
  }
  return it->second;
}

std::optional<Habilidad> Jugador::GetHabilidad(int idHabilidad) const {
  // Tested before TableInUse so that an empty slot neither starts the loader nor throws when there
  // is no table.
  if (idHabilidad == 0) return std::nullopt;
  const PowerTable* powers = TableInUse();
  // Having no table at all throws, unlike an id missing from the table, which is logged and gives
  // nothing.
  if (powers == nullptr)
    throw std::out_of_range("power table not loaded; power id " + std::to_string(idHabilidad));
  return GetHabilidad(idHabilidad, *powers);
}

std::vector<Habilidad> Jugador::GetHabilidadesEspeciales(const PowerTable& powers) const {
  std::vector<Habilidad> out;
  for (int id : {idHabilidad1, idHabilidad2, idHabilidad3}) {
    // Empty slots and unknown ids add nothing, so positions in the result need not match slot
    // numbers. The same id in two slots appears twice.
    if (auto h = GetHabilidad(id, powers)) out.push_back(std::move(*h));
  }
  return out;
}

std::vector<Habilidad> Jugador::GetHabilidadesEspeciales() const {
  // A player without powers gets an empty list even when no table can be had.
  if (idHabilidad1 == 0 && idHabilidad2 == 0 && idHabilidad3 == 0) return {};
  const PowerTable* powers = TableInUse();
  if (powers == nullptr)
    throw std::out_of_range("power table not loaded");
  return GetHabilidadesEspeciales(*powers);
}

std::string_view AttributeOfAction(TiposAccion tipo) {
  switch (tipo) {
    case TiposAccion::Pasar: return Habilidad::ATRIBUTO_HABILIDAD_PASAR;
    case TiposAccion::Regatear: return Habilidad::ATRIBUTO_HABILIDAD_REGATEAR;
    case TiposAccion::Chutar: return Habilidad::ATRIBUTO_HABILIDAD_CHUTAR;
    case TiposAccion::Entrada: return Habilidad::ATRIBUTO_HABILIDAD_ENTRAR;
    case TiposAccion::PorteroAtajar: return Habilidad::ATRIBUTO_HABILIDAD_ATRAPAR;
    default: return {};
  }
}

namespace {
std::vector<Habilidad> FilterByType(std::vector<Habilidad> all, TiposAccion tipo,
                                      int energiaActual) {
  std::string_view atributo = AttributeOfAction(tipo);
  std::vector<Habilidad> out;
  // Without this exit, an action that no power serves would match any power whose own `atributo`
  // is empty.
  if (atributo.empty()) return out;
  for (auto& h : all) {
    // The cost may use up all the energy: with a cost of 20, a player at 20 keeps the power and
    // one at 19 does not. Moving is fine because `all` is this function's own copy.
    if (h.atributo == atributo && energiaActual >= h.energia) out.push_back(std::move(h));
  }
  return out;
}
}  // namespace

std::vector<Habilidad> Jugador::GetHabilidadesDelTipo(TiposAccion tipo,
                                                      const PowerTable& powers) const {
  return FilterByType(GetHabilidadesEspeciales(powers), tipo, valorenergiaactual);
}

std::vector<Habilidad> Jugador::GetHabilidadesDelTipo(TiposAccion tipo) const {
  // Collecting the powers first means this overload throws when the player has a non-zero id and
  // no table is available, even for an action no power serves.
  return FilterByType(GetHabilidadesEspeciales(), tipo, valorenergiaactual);
}

const std::vector<std::string>& Equipo::RivalCrests() {
  static const std::vector<std::string> kBadges = {
      "Escudo012", "Escudo023", "Escudo074", "Escudo015", "Escudo095",
      "Escudo084", "Escudo063", "Escudo035", "Escudo052", "Escudo082"};
  return kBadges;
}

Equipo::Equipo(int poder_, std::string dificultad_, int cantidadPremio_, std::string premio_,
               int idEquipo_, std::string nombre_, int idTorneo_, std::string escudo_,
               std::string camiseta_, bool ganado_, int premioBotella_)
    : idEquipo(idEquipo_),
      poder(poder_),
      nombre(std::move(nombre_)),
      idTorneo(idTorneo_),
      escudo(std::move(escudo_)),
      camiseta(std::move(camiseta_)),
      ganado(ganado_),
      dificultad(std::move(dificultad_)),
      cantidadPremio(cantidadPremio_),
      premio(std::move(premio_)),
      premioBotella(premioBotella_) {}

// The name and difficulty stay empty and the bottle prize stays 0.
Equipo::Equipo(bool /*esonline*/, int division, RandomSource& rng)
    : idEquipo(8), poder(1000), idTorneo(0), ganado(true), cantidadPremio(division), premio("0") {
  const auto& crests = RivalCrests();
  // r is drawn from 1 to 10 inclusive; the integer draw excludes its upper bound.
  int r = rng.Range(1, static_cast<int>(crests.size()) + 1);
  // Ten crests make the draw Range(1, 11), so r - 1 runs from 0 to 9 and stays inside the list.
  escudo = crests[static_cast<size_t>(r - 1)];
  // The upper bound is excluded here too, so the kit is 2 to 9 and the fixed "color00" prefix
  // always fits. The crest is drawn before the kit; swapping them would change what a given random
  // sequence produces.
  camiseta = "color00" + std::to_string(rng.Range(2, 10));
}

std::string ShirtName(int numEquipacion) {
  // Keeps the number three digits wide up to 99: 9 gives "color009" and 10 gives "color010".
  return (numEquipacion <= 9 ? "color00" : "color0") + std::to_string(numEquipacion);
}

Jugador& EmptyPlayer() {
  static Jugador vacio;
  // Every miss shares this one object, so a reference kept from an earlier miss is blanked again
  // by the next.
  vacio = Jugador();
  return vacio;
}

Equipo& EmptyTeam() {
  static Equipo vacio;
  vacio = Equipo();
  return vacio;
}

// Scans from the front, so the first of any duplicates wins. A miss can be recognised by its
// `idjugador` of 0, provided no real player has that id.
Jugador& FindPlayerById(PlayerList& players, int idjugador) {
  for (auto& j : players)
    if (j.idjugador == idjugador) return j;
  return EmptyPlayer();
}

Jugador& FindPlayerByFace(PlayerList& players, std::string_view face) {
  for (auto& j : players)
    if (j.valorfoto == face) return j;
  return EmptyPlayer();
}

// A miss returns the blank team, which is not part of the list, so writes to it never reach a
// loaded team.
Equipo& FindTeamById(TeamList& players, int idEquipo) {
  for (auto& e : players)
    if (e.idEquipo == idEquipo) return e;
  return EmptyTeam();
}

}  // namespace cancha
