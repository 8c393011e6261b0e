// The game manager's bookkeeping: career advance, reward players, energy,
// levels, slots, prices, purchases, sales and the currency writers.
//
// Every operation follows the same shape: work out the new values on copies,
// write them to the database in one transaction, and only after the commit
// put them into the manager's records. A failing statement throws out of the
// transaction, which rolls back, and memory has not been touched yet, so the
// two never disagree.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "career/audio_manager.h"
#include "career/bbdd.h"
#include "career/manager.h"
#include "career/pref_keys.h"

namespace cancha {
namespace {

constexpr std::string_view kTitular = "titular";
constexpr std::string_view kSuplente = "suplente";
constexpr std::string_view kVendido = "vendido";
constexpr std::string_view kEnVentaPrimerTorneo = "1";
constexpr std::string_view kComprado = "999";
constexpr std::string_view kPremioGastado = "nulo";
/// Slots up to this one are the starting eleven.
constexpr int kUltimoTitular = 11;
constexpr int kIdDailyMin = 1;
constexpr int kIdDailyMax = 20;

std::string TagParaHueco(int hueco) {
  return std::string(hueco <= kUltimoTitular ? kTitular : kSuplente);
}

// Totals are counts of things the user owns; none of them is ever negative.
int NoNegativo(int total) { return std::max(total, 0); }

}  // namespace

// ============================================================ rating, price

int Manager::CalcularValorGlobal(std::string_view posicion, int v, int d, int p, int r, int s,
                                 int actual) {
  if (posicion == "GK" || posicion == "DEF") return (v + d * 3 + p / 2 + r / 2 + s / 2) / 5;
  if (posicion == "MF") return (v + p * 3 + d / 2 + r / 2 + s / 2) / 5;
  if (posicion == "FWD") return (v + s * 3 + d / 2 + r / 2 + p / 2) / 5;
  return actual;
}

int Manager::PrecioPorTabla(int estrellas, bool conHabilidad, int g) {
  switch (estrellas) {
    case 3: return conHabilidad ? g * 10 : g * 5;
    case 2: return conHabilidad ? g * 5 : g * 3;
    case 1: return conHabilidad ? g * 2 : g;
    default: return 0;
  }
}

int Manager::CalcularPrecioJugador(int IdJugador, bool venta) {
  const Jugador* j = RecuperarJugadorActual(IdJugador);
  if (!j) return 0;
  const int precio = PrecioPorTabla(j->valorEstrellas, j->idHabilidad1 != 0, j->valorglobal);
  return venta ? precio / 2 : precio;
}

std::vector<Jugador*> Manager::RecuperarJugadorTorneo(int torneoRecibido) {
  const std::string tag = std::to_string(torneoRecibido);
  std::vector<Jugador*> out;
  for (Jugador& j : jugadores) {
    if (j.valorEsTitular == tag) out.push_back(&j);
  }
  return out;
}

// ============================================================ career

void Manager::ActualizarPartidoGanado() {
  CargarBBDD& db = Bbdd();
  const int siguienteId = idEquipoCPU + 1;
  // The last team of the last tournament has no next row: reading one would
  // fail half-way through the advance. Then the career is complete instead.
  const bool haySiguiente = db.RecuperarTorneoRanking(siguienteId) != 0;
  Equipo siguiente;

  ObjetoPlayerPref op = objetoplayer();
  ListaTorneos tor = torneos();
  int actual = actualIdTorneo;
  int regalo = torneoRegalo;
  int premio = monedasPremioTorneo;
  const int idTorneoMapa = objetoFinPartido.idTorneoActual;

  Transaction tx(db.Db());
  db.ActualizarEquipoGanado(siguienteId);  // no row to reach when there is none; spends the prize
  // Read after the update (same connection, same unit), so the record says
  // what the file will hold: the next team reachable, or the beaten team
  // with its prize spent when the career is complete.
  siguiente = db.RecuperarEquipo(haySiguiente ? siguienteId : idEquipoCPU);
  if (haySiguiente) {
    // Ascending ids: the prize of the tournament on the map is read before
    // the next tournament is opened and paid.
    for (Torneo& t : tor) {
      if (t.idTorneo == siguiente.idTorneo && idTorneoMapa < t.idTorneo) {
        t.bloqueado = 0;
        t.mercadodesbloqueado = 0;
        op.fichajetorneo += 1;
        actual += 1;
        regalo = t.idTorneo - 1;
        // The tournament just opened, so that file and memory unlock the same one.
        db.ActualizarTorneoActualBloqueado(t.idTorneo);
        op.monedas = NoNegativo(op.monedas + premio);
        db.ActualizarMonedas(op.monedas);
        db.ActualizarPlayerPrefTorneoFichaje(op.fichajetorneo);
      } else if (t.idTorneo == idTorneoMapa) {
        premio = t.premio;
        db.ActualizarMonedas(op.monedas);
        db.ActualizarPlayerPrefTorneoFichaje(op.fichajetorneo);
      }
    }
  } else {
    // Completing the last tournament pays its prize like any other.
    for (const Torneo& t : tor) {
      if (t.idTorneo == equipoActual.idTorneo) premio = t.premio;
    }
    op.monedas = NoNegativo(op.monedas + premio);
    db.ActualizarMonedas(op.monedas);
  }
  tx.Commit();

  // The map's copies of the two teams follow the file as well.
  for (Equipo& e : partidosDelActualTorneo) {
    if (e.idEquipo == siguienteId) e = siguiente;
    if (e.idEquipo == siguienteId - 1) e.premio = std::string(kPremioGastado);
  }
  if (haySiguiente) {
    idEquipoCPU = siguienteId;
    objetoFinPartido.idPartidoActual += 1;
  } else {
    carreraCompletada = true;
  }
  equipoActual = std::move(siguiente);
  ListaTorneos& mios = torneos();
  for (size_t i = 0; i < mios.size() && i < tor.size(); ++i) mios[i] = tor[i];
  objetoplayer() = op;
  actualIdTorneo = actual;
  torneoRegalo = regalo;
  monedasPremioTorneo = premio;
}

void Manager::ActualizarJugadorRecompensa(int idJugadorRecompensa, bool masDe15Jugadores,
                                          int _numeroCampo) {
  Jugador* j = RecuperarJugadorActual(idJugadorRecompensa);
  if (!j) return;
  // A full squad parks the reward player in the first tournament's market.
  // The squad is counted here too, so a stale flag can never make it 17.
  const bool lleno =
      masDe15Jugadores || CalcularJugadoresEquipoUsuario() >= MAX_JUGADORES_EQUIPO;
  const std::string tag = lleno ? std::string(kEnVentaPrimerTorneo) : std::string(kSuplente);
  const int idEquipo = lleno ? ID_EQUIPO_SIN_EQUIPO : ID_EQUIPO_JUGADOR;
  // "Squad size + 1" is taken when a sale left a gap below it: two players
  // would then share a slot. The lowest free bench slot is used instead.
  if (!lleno) {
    const Jugador* ocupante = RecuperarJugador(_numeroCampo, false);
    if (ocupante && ocupante != j) _numeroCampo = HuecoLibre();
  }

  CargarBBDD& db = Bbdd();
  Transaction tx(db.Db());
  db.ActualizarjugadorRecompensa(idJugadorRecompensa, tag, idEquipo, _numeroCampo);
  tx.Commit();

  objetoFinPartido.idJugadorRecompensa = idJugadorRecompensa;
  objetoFinPartido.numeroCampo = _numeroCampo;
  j->valorEsTitular = tag;
  j->idEquipo = idEquipo;
  j->numerocampo = _numeroCampo;
  pref::SetIdJugadorRecompensa(idJugadorRecompensa);
}

// ============================================================ energy, levels

void Manager::ActualizarEnergiaDespuesPartido(int idJugadorAux, int energiaActualAux) {
  Jugador* j = RecuperarJugadorActual(idJugadorAux);
  if (!j) return;
  Bbdd().ActualizarEnergiaDespuesPartido(idJugadorAux, energiaActualAux);
  j->valorenergiaactual = energiaActualAux;
}

void Manager::ActualizarEnergiaTodosLosJugadores() {
  Bbdd().ActualizarEnergiaTodosLosJugadores();
  for (Jugador& j : jugadores) {
    if (j.idEquipo == ID_EQUIPO_JUGADOR) j.valorenergiaactual = j.valorenergiamaxima;
  }
}

void Manager::ActualizarJugadorAlSubirExperiencia(int IdJugador, int ValorExperienciaActual,
                                                  int ValorEnergiaActual, int ValorNivelActual) {
  Jugador* j = RecuperarJugadorActual(IdJugador);
  if (!j) return;
  Bbdd().ActualizarJugadorAlSubirExperiencia(IdJugador, ValorExperienciaActual, ValorEnergiaActual,
                                             ValorNivelActual);
  j->valorexperienciaactual = ValorExperienciaActual;
  j->valorenergiaactual = ValorEnergiaActual;
  j->valornivelactual = ValorNivelActual;
}

void Manager::ActualizarJugadorAlSubirNivel(int IdJugador, int ValorExperienciaActual,
                                            int ValorEnergiaActual, int ValorNivelActual) {
  Jugador* j = RecuperarJugadorActual(IdJugador);
  if (!j) return;
  j->valorexperienciaactual = ValorExperienciaActual;
  j->valorenergiaactual = ValorEnergiaActual;
  j->valornivelactual = ValorNivelActual;
}

int Manager::ActualizarAtributoJugador(int IdJugador, std::string_view Atributo,
                                       int ValorAtributo) {
  Jugador* j = RecuperarJugadorActual(IdJugador);
  if (!j) return 0;
  if (Atributo == "defensa") j->valordefensa = ValorAtributo;
  else if (Atributo == "velocidad") j->valorvelocidad = ValorAtributo;
  else if (Atributo == "pase") j->valorpase = ValorAtributo;
  else if (Atributo == "regate") j->valorregate = ValorAtributo;
  else if (Atributo == "disparo") j->valordisparo = ValorAtributo;
  j->valorglobal = CalcularValorGlobal(j->posicion, j->valorvelocidad, j->valordefensa,
                                       j->valorpase, j->valorregate, j->valordisparo,
                                       j->valorglobal);
  j->valorexperienciamaxima = j->valorglobal * 10;
  return j->valorglobal;
}

void Manager::ActualizarAtributoJugadorBBDD(int IdJugador, int valorGlobalActualizado) {
  Jugador* j = RecuperarJugadorActual(IdJugador);
  if (!j) return;
  const int precioMoneda =
      PrecioPorTabla(j->valorEstrellas, j->idHabilidad1 != 0, j->valorglobal) / 2;
  const int precioPoder = 0;
  Bbdd().ActualizarJugadorAlSubirNivel(
      IdJugador, j->valorenergiaactual, j->valorexperienciaactual, j->valorexperienciamaxima,
      j->valorvelocidad, j->valordefensa, j->valorpase, j->valorregate, j->valordisparo,
      valorGlobalActualizado, precioMoneda, precioPoder, j->valornivelactual);
  j->valorPrecioMoneda = precioMoneda;
  j->valorPrecioPoder = precioPoder;
  j->valorglobal = valorGlobalActualizado;
}

// ============================================================ slots

void Manager::ActualizarNumeroCampo(int NumeroCampoOriginal, int NumeroCampoDestino,
                                    bool _originalVacio, bool _destinoVacio) {
  struct Movimiento {
    Jugador* j;
    int hueco;
    std::string tag;
  };
  // One pass over the squad on the slots as they were: a player just moved
  // is never moved back.
  std::vector<Movimiento> movimientos;
  for (Jugador& j : jugadores) {
    if (j.idEquipo != ID_EQUIPO_JUGADOR) continue;
    if (j.numerocampo == NumeroCampoOriginal) {
      movimientos.push_back({&j, NumeroCampoDestino,
                             _destinoVacio ? std::string() : TagParaHueco(NumeroCampoDestino)});
    } else if (j.numerocampo == NumeroCampoDestino) {
      movimientos.push_back({&j, NumeroCampoOriginal,
                             _originalVacio ? std::string() : TagParaHueco(NumeroCampoOriginal)});
    }
  }
  if (movimientos.empty()) return;

  CargarBBDD& db = Bbdd();
  Transaction tx(db.Db());
  for (const Movimiento& m : movimientos) db.ActualizarJugadorNumeroCampo(m.j->idjugador, m.hueco, m.tag);
  tx.Commit();

  for (Movimiento& m : movimientos) {
    m.j->numerocampo = m.hueco;
    m.j->valorEsTitular = std::move(m.tag);
  }
}

// ============================================================ market

int Manager::HuecoLibre() const {
  // Smallest slot from 1 up that no squad player uses.
  std::vector<int> huecos;
  for (const Jugador& j : jugadores) {
    if (j.idEquipo == ID_EQUIPO_JUGADOR) huecos.push_back(j.numerocampo);
  }
  std::sort(huecos.begin(), huecos.end());
  int hueco = 1;
  for (int h : huecos) {
    if (hueco < h) break;
    if (hueco == h) ++hueco;
  }
  return hueco;
}

int Manager::ActualizarCompraFichaje(int JugadorRecibido, bool randomReward) {
  if (CalcularJugadoresEquipoUsuario() > MAX_JUGADORES_EQUIPO - 1) return 999;
  if (!RecuperarJugadorActual(JugadorRecibido)) return 0;
  if (!randomReward) {
    const int precio = CalcularPrecioJugador(JugadorRecibido, false);
    if (objetoplayer().monedas < precio) return 0;
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->PlaySound(AudioManager::CLIP_CONTINUAR, false);
    }
    return RealizarCompra(JugadorRecibido, true);
  }
  // A reward is given, never paid for.
  return RealizarCompra(JugadorRecibido, false);
}

int Manager::RealizarCompra(int JugadorRecibido, bool cobrar) {
  const Jugador* origen = RecuperarJugadorActual(JugadorRecibido);
  if (!origen) return 0;

  const int hueco = HuecoLibre();
  int maxId = 0;
  for (const Jugador& j : jugadores) maxId = std::max(maxId, j.idjugador);

  CargarBBDD& db = Bbdd();
  // The table may hold rows this list has not seen; a clashing id would fail.
  const int nuevoId = std::max(maxId, db.RecuperarMaxIdJugador()) + 1;
  const int precio = CalcularPrecioJugador(JugadorRecibido, false);

  Jugador nuevo = *origen;
  nuevo.idjugador = nuevoId;
  nuevo.idEquipo = ID_EQUIPO_JUGADOR;
  nuevo.numerocampo = hueco;
  nuevo.valorEsTitular = TagParaHueco(hueco);
  nuevo.valorPrecioMoneda = origen->valorPrecioMoneda / 2;
  nuevo.valorPrecioPoder = origen->valorPrecioPoder / 2;

  const int monedas = cobrar ? NoNegativo(objetoplayer().monedas - precio) : objetoplayer().monedas;
  // A market entry goes off sale in the same unit as the copy it gave, so an
  // interrupted purchase can neither give a free player nor sell one twice.
  const bool esEntradaMercado = origen->idEquipo == ID_EQUIPO_SIN_EQUIPO;

  Transaction tx(db.Db());
  db.InsertarCompraFichaje(nuevo);
  if (cobrar) db.ActualizarMonedas(monedas);
  if (esEntradaMercado) db.ActualizarJugadorCompradoBBDD(JugadorRecibido);
  tx.Commit();

  objetoplayer().monedas = monedas;
  RecargarJugadores();
  if (HeaderWindows* h = BuscarHeader()) h->UpdateGUI();
  return nuevoId;
}

void Manager::ActualizarJugadorComprado(int IdJugador) {
  Jugador* j = RecuperarJugadorActual(IdJugador);
  if (!j) return;
  Bbdd().ActualizarJugadorCompradoBBDD(IdJugador);
  j->valorEsTitular = std::string(kComprado);
}

int Manager::BorrarYActualizarJugadorAlVender(int idJugadorRecibido) {
  Jugador* vendido = nullptr;
  for (Jugador& j : jugadores) {
    if (j.idjugador == idJugadorRecibido && j.idEquipo == ID_EQUIPO_JUGADOR) {
      vendido = &j;
      break;
    }
  }
  if (!vendido) return 0;
  // A match needs eleven: the last eleven are never sold.
  if (CalcularJugadoresEquipoUsuario() <= kUltimoTitular) return 0;

  const int hueco = vendido->numerocampo;
  const int precio = CalcularPrecioJugador(idJugadorRecibido, true);
  const int monedas = NoNegativo(objetoplayer().monedas + precio);
  const int poder = objetoplayer().poder;
  std::vector<Jugador*> deVuelta;
  for (Jugador& j : jugadores) {
    if (&j != vendido && j.nombre == vendido->nombre && j.valorEsTitular == kComprado) {
      deVuelta.push_back(&j);
    }
  }

  CargarBBDD& db = Bbdd();
  Transaction tx(db.Db());
  db.ActualizarJugadorVendido(idJugadorRecibido);
  db.ActualizarPlayerPrefPoder(poder);
  db.ActualizarMonedas(monedas);
  for (const Jugador* j : deVuelta) db.ActualizarJugadorAlVender(j->idjugador);
  tx.Commit();

  vendido->idEquipo = ID_EQUIPO_SIN_EQUIPO;
  vendido->valorEsTitular = std::string(kVendido);
  objetoplayer().monedas = monedas;
  for (Jugador* j : deVuelta) j->valorEsTitular = std::string(kEnVentaPrimerTorneo);
  return hueco;
}

// ============================================================ currencies

void Manager::ActualizarPlayerPrefMonedas(int monedas) {
  monedas = NoNegativo(monedas);
  Bbdd().ActualizarMonedas(monedas);
  objetoplayer().monedas = monedas;
}

void Manager::ActualizarPlayerPrefPoder(int poder) {
  poder = NoNegativo(poder);
  Bbdd().ActualizarPlayerPrefPoder(poder);
  objetoplayer().poder = poder;
}

void Manager::ActualizarPlayerPrefBotellaAzul(int botellas) {
  botellas = NoNegativo(botellas);
  Bbdd().ActualizarBotellazAzules(botellas);
  objetoplayer().botellasazules = botellas;
  if (engine().activeSceneIndex() != SCENE_PARTIDO) {
    if (HeaderWindows* h = BuscarHeader()) h->MostrarBotellasAzules(botellas);
  }
}

void Manager::ActualizarPlayerPrefBotellaRoja(int botellas) {
  botellas = NoNegativo(botellas);
  Bbdd().ActualizarBotellasRojas(botellas);
  objetoplayer().botellasrojas = botellas;
  if (engine().activeSceneIndex() != SCENE_PARTIDO) {
    if (HeaderWindows* h = BuscarHeader()) h->MostrarBotellasRojas(botellas);
  }
}

void Manager::ActualizarPlayerPrefIdDaily() {
  const int dia = std::clamp(objetoplayer().idDaily + 1, kIdDailyMin, kIdDailyMax);
  Bbdd().ActualizarPlayerPrefIdDaily(dia);
  objetoplayer().idDaily = dia;
}

void Manager::ActualizarScoreOnline(int /*score*/) {}

void Manager::ActualizarEstadisticas(std::string_view estadistica) {
  if (auto nuevas = Bbdd().ActualizarEstadisticas(estadistica)) estadisticas_ = *nuevas;
}

}  // namespace cancha
