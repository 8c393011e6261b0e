// The game manager's bookkeeping: career advance, reward players, energy,
// levels, slots, prices, purchases, sales and the currency writers.
//
// Every operation follows the same shape (RunOperation): work out the new
// values on copies, write them to the database in one transaction, and only
// after the commit put them into the manager's records. A failing statement
// throws out of the transaction, which rolls back; memory has not been
// touched yet, so the two never disagree, and the caller gets a result that
// says what could not be saved instead of an exception.
//
// The pieces that several operations share (totals, the career advance, the
// prize player, energies, statistics) are Write* functions: they write on
// the open transaction and hand back what memory takes after the commit, so
// a match settlement can be one transaction made of them.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "career/audio_manager.h"
#include "career/game_store.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

constexpr std::string_view kStarter = "titular";
constexpr std::string_view kSubstitute = "suplente";
constexpr std::string_view kSold = "vendido";
constexpr std::string_view kFirstTournamentOnSale = "1";
constexpr std::string_view kBought = "999";
constexpr std::string_view kPrizeSpent = "nulo";
/// Slots up to this one are the starting eleven.
constexpr int kLastStarter = 11;
constexpr int kIdDailyMin = 1;
constexpr int kIdDailyMax = 20;

std::string TagForSlot(int slot) {
  return std::string(slot <= kLastStarter ? kStarter : kSubstitute);
}

// Totals are counts of things the user owns; none of them is ever negative.
int NonNegative(int total) { return std::max(total, 0); }

}  // namespace

// ============================================================ rating, price

int Manager::ComputeOverallRating(std::string_view position, int v, int d, int p, int r, int s,
                                 int current) {
  if (position == "GK" || position == "DEF") return (v + d * 3 + p / 2 + r / 2 + s / 2) / 5;
  if (position == "MF") return (v + p * 3 + d / 2 + r / 2 + s / 2) / 5;
  if (position == "FWD") return (v + s * 3 + d / 2 + r / 2 + p / 2) / 5;
  return current;
}

int Manager::PriceFromTable(int stars, bool hasPower, int g) {
  switch (stars) {
    case 3: return hasPower ? g * 10 : g * 5;
    case 2: return hasPower ? g * 5 : g * 3;
    case 1: return hasPower ? g * 2 : g;
    default: return 0;
  }
}

int Manager::CalcularPrecioJugador(int IdJugador, bool forSale) {
  const Jugador* j = RecuperarJugadorActual(IdJugador);
  if (!j) return 0;
  const int price = PriceFromTable(j->valorEstrellas, j->idHabilidad1 != 0, j->valorglobal);
  return forSale ? price / 2 : price;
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
  ObjetoPlayerPref op = objetoplayer();
  RunOperation("career advance", save_message::MATCH, [&] {
    AfterCommit advance = WriteAdvance(op);
    AfterCommit writeTotals = WriteTotals(op);
    return [advance, writeTotals] {
      advance();
      writeTotals();
    };
  });
}

Manager::AfterCommit Manager::WriteAdvance(ObjetoPlayerPref& op) {
  CargarBBDD& db = Game().Part<GameStore>().store();
  const int nextFreeId = idEquipoCPU + 1;
  // The last team of the last tournament has no next row: reading one would
  // fail half-way through the advance. Then the career is complete instead.
  const bool hasNextOne = db.RecuperarTorneoRanking(nextFreeId) != 0;

  TournamentList tournaments = torneos();
  int current = actualIdTorneo;
  int giftTournament = torneoRegalo;
  int prize = monedasPremioTorneo;
  const int mapTournamentId = objetoFinPartido.idTorneoActual;

  db.ActualizarEquipoGanado(nextFreeId);  // no row to reach when there is none; spends the prize
  // Read after the update (same connection, same unit), so the record says
  // what the file will hold: the next team reachable, or the beaten team
  // with its prize spent when the career is complete.
  Equipo next = db.RecuperarEquipo(hasNextOne ? nextFreeId : idEquipoCPU);
  if (hasNextOne) {
    // Ascending ids: the prize of the tournament on the map is read before
    // the next tournament is opened and paid.
    for (Torneo& t : tournaments) {
      if (t.idTorneo == next.idTorneo && mapTournamentId < t.idTorneo) {
        t.bloqueado = 0;
        t.mercadodesbloqueado = 0;
        op.fichajetorneo += 1;
        current += 1;
        giftTournament = t.idTorneo - 1;
        // The tournament just opened, so that file and memory unlock the same one.
        db.ActualizarTorneoActualBloqueado(t.idTorneo);
        op.monedas = NonNegative(op.monedas + prize);
      } else if (t.idTorneo == mapTournamentId) {
        prize = t.premio;
      }
    }
  } else {
    // Completing the last tournament pays its prize like any other.
    for (const Torneo& t : tournaments) {
      if (t.idTorneo == equipoActual.idTorneo) prize = t.premio;
    }
    op.monedas = NonNegative(op.monedas + prize);
  }

  return [this, hasNextOne, nextFreeId, next, tournaments, current, giftTournament, prize] {
    // The map's copies of the two teams follow the file as well.
    for (Equipo& e : partidosDelActualTorneo) {
      if (e.idEquipo == nextFreeId) e = next;
      if (e.idEquipo == nextFreeId - 1) e.premio = std::string(kPrizeSpent);
    }
    if (hasNextOne) {
      idEquipoCPU = nextFreeId;
      objetoFinPartido.idPartidoActual += 1;
    } else {
      careerCompleted = true;
    }
    equipoActual = next;
    TournamentList& ownEntries = torneos();
    for (size_t i = 0; i < ownEntries.size() && i < tournaments.size(); ++i) ownEntries[i] = tournaments[i];
    actualIdTorneo = current;
    torneoRegalo = giftTournament;
    monedasPremioTorneo = prize;
  };
}

void Manager::ActualizarJugadorRecompensa(int idJugadorRecompensa, bool masDe15Jugadores,
                                          int _numeroCampo) {
  if (!RecuperarJugadorActual(idJugadorRecompensa)) return;
  RunOperation("prize player", save_message::PRIZE, [&] {
    return WriteRewardPlayer(idJugadorRecompensa, masDe15Jugadores, _numeroCampo, nullptr);
  });
}

Manager::AfterCommit Manager::WriteRewardPlayer(int idJugadorRecompensa, bool masDe15Jugadores,
                                                int _numeroCampo, bool* parked) {
  Jugador* j = RecuperarJugadorActual(idJugadorRecompensa);
  if (!j) return [] {};
  // A full squad parks the reward player in the first tournament's market.
  // The squad is counted here too, so a stale flag can never make it 17.
  const bool benchFull =
      masDe15Jugadores || CalcularJugadoresEquipoUsuario() >= MAX_SQUAD_PLAYERS;
  const std::string tag = benchFull ? std::string(kFirstTournamentOnSale) : std::string(kSubstitute);
  const int idEquipo = benchFull ? kNoTeamId : ID_EQUIPO_JUGADOR;
  // A slot another player holds would put two players in one place: the
  // prize player then takes the lowest free bench slot.
  if (!benchFull) {
    const Jugador* ocupante = RecuperarJugador(_numeroCampo, false);
    if (_numeroCampo < 1 || (ocupante && ocupante != j)) _numeroCampo = FreeBenchSlot();
  }
  if (parked) *parked = benchFull;
  // The tag follows the slot, so a prize player who lands among the eleven
  // counts as a starter.
  const std::string tagFinal = benchFull ? tag : TagForSlot(_numeroCampo);

  Game().Part<GameStore>().store().ActualizarjugadorRecompensa(idJugadorRecompensa, tagFinal, idEquipo, _numeroCampo);

  return [this, j, idJugadorRecompensa, tagFinal, idEquipo, _numeroCampo] {
    objetoFinPartido.idJugadorRecompensa = idJugadorRecompensa;
    objetoFinPartido.numeroCampo = _numeroCampo;
    j->valorEsTitular = tagFinal;
    j->idEquipo = idEquipo;
    j->numerocampo = _numeroCampo;
    // Only marks the market's "new" badge: a lost write costs the badge, not the player.
    pref::SetRewardPlayerId(idJugadorRecompensa);
  };
}

// ============================================================ energy, levels

void Manager::ActualizarEnergiaDespuesPartido(int idJugadorAux, int energiaActualAux) {
  if (!RecuperarJugadorActual(idJugadorAux)) return;
  RunOperation("player energy", save_message::ENERGY,
               [&] { return WriteEnergies({{idJugadorAux, energiaActualAux}}); });
}

Manager::AfterCommit Manager::WriteEnergies(const std::vector<std::pair<int, int>>& energies) {
  std::vector<std::pair<Jugador*, int>> changes;
  for (const auto& [id, energy] : energies) {
    Jugador* j = RecuperarJugadorActual(id);
    if (!j) continue;
    Game().Part<GameStore>().store().ActualizarEnergiaDespuesPartido(id, energy);
    changes.emplace_back(j, energy);
  }
  return [changes] {
    for (const auto& [j, energy] : changes) j->valorenergiaactual = energy;
  };
}

Manager::AfterCommit Manager::WriteSquadRefill() {
  Game().Part<GameStore>().store().ActualizarEnergiaTodosLosJugadores();
  return [this] {
    for (Jugador& j : jugadores) {
      if (j.idEquipo == ID_EQUIPO_JUGADOR) j.valorenergiaactual = j.valorenergiamaxima;
    }
  };
}

void Manager::ActualizarEnergiaTodosLosJugadores() { SaveTeamFill(); }

OperationResult Manager::SaveTeamFill() {
  return RunOperation("squad refill", save_message::ENERGY, [&] { return WriteSquadRefill(); });
}

Manager::AfterCommit Manager::WriteExperience(int IdJugador, int ValorExperienciaActual,
                                              int ValorEnergiaActual, int ValorNivelActual) {
  Jugador* j = RecuperarJugadorActual(IdJugador);
  if (!j) return [] {};
  Game().Part<GameStore>().store().ActualizarJugadorAlSubirExperiencia(IdJugador, ValorExperienciaActual, ValorEnergiaActual,
                                             ValorNivelActual);
  return [j, ValorExperienciaActual, ValorEnergiaActual, ValorNivelActual] {
    j->valorexperienciaactual = ValorExperienciaActual;
    j->valorenergiaactual = ValorEnergiaActual;
    j->valornivelactual = ValorNivelActual;
  };
}

void Manager::ActualizarJugadorAlSubirExperiencia(int IdJugador, int ValorExperienciaActual,
                                                  int ValorEnergiaActual, int ValorNivelActual) {
  if (!RecuperarJugadorActual(IdJugador)) return;
  RunOperation("player experience", save_message::LEVEL, [&] {
    return WriteExperience(IdJugador, ValorExperienciaActual, ValorEnergiaActual, ValorNivelActual);
  });
}

OperationResult Manager::SaveExperience(int IdJugador, int ValorExperienciaActual,
                                            int ValorEnergiaActual, int ValorNivelActual, int poder) {
  if (!RecuperarJugadorActual(IdJugador)) return OperationResult::Refused();
  ObjetoPlayerPref op = objetoplayer();
  op.poder = NonNegative(poder);
  return RunOperation("experience and power", save_message::LEVEL, [&] {
    AfterCommit writeExperience = WriteExperience(IdJugador, ValorExperienciaActual, ValorEnergiaActual, ValorNivelActual);
    AfterCommit writeTotals = WriteTotals(op, true);
    return [writeExperience, writeTotals] {
      writeExperience();
      writeTotals();
    };
  });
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
  j->valorglobal = ComputeOverallRating(j->posicion, j->valorvelocidad, j->valordefensa,
                                       j->valorpase, j->valorregate, j->valordisparo,
                                       j->valorglobal);
  j->valorexperienciamaxima = j->valorglobal * 10;
  return j->valorglobal;
}

void Manager::ActualizarAtributoJugadorBBDD(int IdJugador, int valorGlobalActualizado) {
  LevelUpPlayer(IdJugador, valorGlobalActualizado, objetoplayer().poder);
}

OperationResult Manager::LevelUpPlayer(int IdJugador, int valorGlobalActualizado, int poder) {
  Jugador* j = RecuperarJugadorActual(IdJugador);
  if (!j) return OperationResult::Refused();
  // The player's working copy (level, attributes chosen with the points)
  // and the power paid for the level are stored together: a level is never
  // kept without its points, nor paid for without being kept.
  const int precioMoneda =
      PriceFromTable(j->valorEstrellas, j->idHabilidad1 != 0, j->valorglobal) / 2;
  const int precioPoder = 0;
  ObjetoPlayerPref op = objetoplayer();
  op.poder = NonNegative(poder);
  return RunOperation("level-up", save_message::LEVEL, [&] {
    Game().Part<GameStore>().store().ActualizarJugadorAlSubirNivel(
        IdJugador, j->valorenergiaactual, j->valorexperienciaactual, j->valorexperienciamaxima,
        j->valorvelocidad, j->valordefensa, j->valorpase, j->valorregate, j->valordisparo,
        valorGlobalActualizado, precioMoneda, precioPoder, j->valornivelactual);
    AfterCommit writeTotals = WriteTotals(op, true);
    return [j, precioMoneda, precioPoder, valorGlobalActualizado, writeTotals] {
      j->valorPrecioMoneda = precioMoneda;
      j->valorPrecioPoder = precioPoder;
      j->valorglobal = valorGlobalActualizado;
      writeTotals();
    };
  });
}

// ============================================================ bottles

OperationResult Manager::UseBlueBottle(int IdJugador) {
  Jugador* j = RecuperarJugadorActual(IdJugador);
  if (!j || j->idEquipo != ID_EQUIPO_JUGADOR || objetoplayer().botellasazules < 1) {
    return OperationResult::Refused();
  }
  ObjetoPlayerPref op = objetoplayer();
  op.botellasazules -= 1;
  return RunOperation("blue bottle", save_message::BOTTLE, [&] {
    AfterCommit writeExperience = WriteExperience(IdJugador, j->valorexperienciaactual, j->valorenergiamaxima,
                                          j->valornivelactual);
    AfterCommit writeTotals = WriteTotals(op);
    return [writeExperience, writeTotals] {
      writeExperience();
      writeTotals();
    };
  });
}

OperationResult Manager::UseBlueBottleInMatch(int IdJugador, int energy) {
  if (!RecuperarJugadorActual(IdJugador) || objetoplayer().botellasazules < 1) {
    return OperationResult::Refused();
  }
  ObjetoPlayerPref op = objetoplayer();
  op.botellasazules -= 1;
  // The energy goes to the file with the bottle that paid for it, so leaving
  // the match early (pause, play again) keeps what was paid for.
  return RunOperation("blue bottle in a match", save_message::BOTTLE, [&] {
    AfterCommit energies = WriteEnergies({{IdJugador, energy}});
    AfterCommit writeTotals = WriteTotals(op);
    return [energies, writeTotals] {
      energies();
      writeTotals();
    };
  });
}

OperationResult Manager::UseRedBottle() {
  if (objetoplayer().botellasrojas < 1) return OperationResult::Refused();
  ObjetoPlayerPref op = objetoplayer();
  op.botellasrojas -= 1;
  return RunOperation("red bottle", save_message::BOTTLE, [&] {
    AfterCommit refillSquad = WriteSquadRefill();
    AfterCommit writeTotals = WriteTotals(op);
    return [refillSquad, writeTotals] {
      refillSquad();
      writeTotals();
    };
  });
}

OperationResult Manager::BuyRedBottleWithPower(int precioPoder) {
  if (precioPoder < 0 || objetoplayer().poder < precioPoder) return OperationResult::Refused();
  ObjetoPlayerPref op = objetoplayer();
  op.poder -= precioPoder;
  op.botellasrojas += 1;
  return RunOperation("red bottle purchase", save_message::PURCHASE, [&] { return WriteTotals(op); });
}

OperationResult Manager::SaveEnergies(const std::vector<std::pair<int, int>>& energies) {
  return RunOperation("energies", save_message::ENERGY, [&] { return WriteEnergies(energies); });
}

// ============================================================ kits

OperationResult Manager::ComprarEquipacion(int numEquipacion, int price) {
  if (numEquipacion < 1 || price < 0 || pref::KitOwned(numEquipacion) ||
      objetoplayer().monedas < price) {
    return OperationResult::Refused();
  }
  ObjetoPlayerPref op = objetoplayer();
  op.monedas -= price;
  // The file records the kit as worn in the same unit as the charge; the
  // preferences that list owned kits follow after the commit, and a start
  // after a kill between the two takes the worn kit from the file
  // (ReconcileWithStore).
  return RunOperation("kit purchase", save_message::KIT, [&] {
    Game().Part<GameStore>().store().CambiarEquipacion(numEquipacion);
    AfterCommit writeTotals = WriteTotals(op);
    return [writeTotals, numEquipacion] {
      writeTotals();
      pref::MarkKitOwned(numEquipacion);
      pref::SetWornKit(numEquipacion);
    };
  });
}

OperationResult Manager::WearKit(int numEquipacion) {
  if (numEquipacion < 1 || !pref::KitOwned(numEquipacion)) return OperationResult::Refused();
  return RunOperation("kit change", save_message::KIT, [&] {
    Game().Part<GameStore>().store().CambiarEquipacion(numEquipacion);
    return [numEquipacion] { pref::SetWornKit(numEquipacion); };
  });
}

// ============================================================ statistics

Manager::AfterCommit Manager::WriteStatistic(std::string_view statistic, int amount) {
  std::optional<Estadisticas> updated = Game().Part<GameStore>().store().ActualizarEstadisticas(statistic, amount);
  return [this, updated] {
    if (updated) estadisticas_ = *updated;
  };
}

// ============================================================ totals

Manager::AfterCommit Manager::WriteTotals(const ObjetoPlayerPref& newTotals, bool writePower) {
  CargarBBDD& db = Game().Part<GameStore>().store();
  const ObjetoPlayerPref& before = objetoplayer();
  ObjetoPlayerPref written = before;
  // Totals are counts of things the user owns; none of them is ever negative.
  written.monedas = NonNegative(newTotals.monedas);
  written.poder = NonNegative(newTotals.poder);
  written.botellasazules = NonNegative(newTotals.botellasazules);
  written.botellasrojas = NonNegative(newTotals.botellasrojas);
  written.fichajetorneo = newTotals.fichajetorneo;
  if (written.monedas != before.monedas) db.ActualizarMonedas(written.monedas);
  // Only what the operation changed is written: a level-up waiting for its
  // points keeps its power in memory alone until it is saved. The hold and
  // the level-up themselves spent power in memory already and force it.
  if (writePower || written.poder != before.poder) db.ActualizarPlayerPrefPoder(written.poder);
  if (written.botellasazules != before.botellasazules) db.ActualizarBotellazAzules(written.botellasazules);
  if (written.botellasrojas != before.botellasrojas) db.ActualizarBotellasRojas(written.botellasrojas);
  if (written.fichajetorneo != before.fichajetorneo) db.ActualizarPlayerPrefTorneoFichaje(written.fichajetorneo);
  return [this, written] {
    ObjetoPlayerPref& o = objetoplayer();
    o.monedas = written.monedas;
    o.poder = written.poder;
    o.botellasazules = written.botellasazules;
    o.botellasrojas = written.botellasrojas;
    o.fichajetorneo = written.fichajetorneo;
  };
}

// ============================================================ slots

OperationResult Manager::ActualizarNumeroCampo(int NumeroCampoOriginal, int NumeroCampoDestino,
                                               bool _originalVacio, bool _destinoVacio) {
  struct CoinMovement {
    Jugador* j;
    int slot;
    std::string tag;
  };
  // One pass over the squad on the slots as they were: a player just moved
  // is never moved back.
  std::vector<CoinMovement> moves;
  for (Jugador& j : jugadores) {
    if (j.idEquipo != ID_EQUIPO_JUGADOR) continue;
    if (j.numerocampo == NumeroCampoOriginal) {
      moves.push_back({&j, NumeroCampoDestino,
                             _destinoVacio ? std::string() : TagForSlot(NumeroCampoDestino)});
    } else if (j.numerocampo == NumeroCampoDestino) {
      moves.push_back({&j, NumeroCampoOriginal,
                             _originalVacio ? std::string() : TagForSlot(NumeroCampoOriginal)});
    }
  }
  if (moves.empty()) return OperationResult::Refused();

  return RunOperation("lineup change", save_message::LINEUP, [&] {
    CargarBBDD& db = Game().Part<GameStore>().store();
    for (const CoinMovement& m : moves) db.ActualizarJugadorNumeroCampo(m.j->idjugador, m.slot, m.tag);
    return [moves] {
      for (const CoinMovement& m : moves) {
        m.j->numerocampo = m.slot;
        m.j->valorEsTitular = m.tag;
      }
    };
  });
}

// ============================================================ market

int Manager::FreeSlot() const {
  // Smallest slot from 1 up that no squad player uses.
  std::vector<int> freeSlots;
  for (const Jugador& j : jugadores) {
    if (j.idEquipo == ID_EQUIPO_JUGADOR) freeSlots.push_back(j.numerocampo);
  }
  std::sort(freeSlots.begin(), freeSlots.end());
  int slot = 1;
  for (int h : freeSlots) {
    if (slot < h) break;
    if (slot == h) ++slot;
  }
  return slot;
}

int Manager::FreeBenchSlot() const {
  std::vector<bool> used(MAX_SQUAD_PLAYERS + 1, false);
  for (const Jugador& j : jugadores) {
    if (j.idEquipo == ID_EQUIPO_JUGADOR && j.numerocampo >= 1 && j.numerocampo <= MAX_SQUAD_PLAYERS) {
      used[static_cast<size_t>(j.numerocampo)] = true;
    }
  }
  for (int h = kLastStarter + 1; h <= MAX_SQUAD_PLAYERS; ++h) {
    if (!used[static_cast<size_t>(h)]) return h;
  }
  return FreeSlot();
}

int Manager::ActualizarCompraFichaje(int JugadorRecibido, bool randomReward) {
  if (CalcularJugadoresEquipoUsuario() > MAX_SQUAD_PLAYERS - 1) return 999;
  if (!RecuperarJugadorActual(JugadorRecibido)) return 0;
  if (!randomReward) {
    const int price = CalcularPrecioJugador(JugadorRecibido, false);
    if (objetoplayer().monedas < price) return 0;
    if (AudioManager* audio = Game().FindPart<AudioManager>()) {
      audio->PlaySound(AudioManager::CLIP_CONTINUAR, false);
    }
    return RealizarCompra(JugadorRecibido, true);
  }
  // A reward is given, never paid for.
  return RealizarCompra(JugadorRecibido, false);
}

int Manager::RealizarCompra(int JugadorRecibido, bool charge) {
  const Jugador* origen = RecuperarJugadorActual(JugadorRecibido);
  if (!origen) return 0;

  const int slot = FreeSlot();
  int maxId = 0;
  for (const Jugador& j : jugadores) maxId = std::max(maxId, j.idjugador);

  CargarBBDD& db = Game().Part<GameStore>().store();
  // The table may hold rows this list has not seen; a clashing id would fail.
  const int newId = std::max(maxId, db.RecuperarMaxIdJugador()) + 1;
  const int price = CalcularPrecioJugador(JugadorRecibido, false);

  Jugador newTotals = *origen;
  newTotals.idjugador = newId;
  newTotals.idEquipo = ID_EQUIPO_JUGADOR;
  newTotals.numerocampo = slot;
  newTotals.valorEsTitular = TagForSlot(slot);
  newTotals.valorPrecioMoneda = origen->valorPrecioMoneda / 2;
  newTotals.valorPrecioPoder = origen->valorPrecioPoder / 2;

  const int coins = charge ? objetoplayer().monedas - price : objetoplayer().monedas;
  // A market entry goes off sale in the same unit as the copy it gave, so an
  // interrupted purchase can neither give a free player nor sell one twice.
  const bool isMarketEntry = origen->idEquipo == kNoTeamId;

  ObjetoPlayerPref op = objetoplayer();
  op.monedas = coins;
  const OperationResult r = RunOperation("purchase", save_message::PURCHASE, [&] {
    db.InsertarCompraFichaje(newTotals);
    if (isMarketEntry) db.ActualizarJugadorCompradoBBDD(JugadorRecibido);
    AfterCommit statistic = WriteStatistic(Estadisticas::JUGADORES_COMPRADOS, 1);
    AfterCommit writeTotals = WriteTotals(op);
    // The new row and the entry's tag, without re-reading every row: a
    // level waiting for its points lives in memory and must stay there.
    return [this, statistic, writeTotals, newTotals, isMarketEntry, JugadorRecibido] {
      statistic();
      writeTotals();
      jugadores.push_back(newTotals);
      if (isMarketEntry) {
        if (Jugador* arrived = RecuperarJugadorActual(JugadorRecibido)) arrived->valorEsTitular = std::string(kBought);
      }
    };
  });
  if (!r.ok) return 0;
  if (HeaderWindows* h = FindHeader()) h->UpdateGUI();
  return newId;
}

void Manager::ActualizarJugadorComprado(int IdJugador) {
  Jugador* j = RecuperarJugadorActual(IdJugador);
  if (!j || j->valorEsTitular == kBought) return;
  RunOperation("market entry off sale", save_message::PURCHASE, [&] {
    Game().Part<GameStore>().store().ActualizarJugadorCompradoBBDD(IdJugador);
    return [j] { j->valorEsTitular = std::string(kBought); };
  });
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
  if (CalcularJugadoresEquipoUsuario() <= kLastStarter) return 0;

  const int slot = vendido->numerocampo;
  const int price = CalcularPrecioJugador(idJugadorRecibido, true);
  const int coins = objetoplayer().monedas + price;
  std::vector<Jugador*> backAgain;
  for (Jugador& j : jugadores) {
    if (&j != vendido && j.nombre == vendido->nombre && j.valorEsTitular == kBought) {
      backAgain.push_back(&j);
    }
  }

  ObjetoPlayerPref op = objetoplayer();
  op.monedas = coins;
  const OperationResult r = RunOperation("sale", save_message::SALE, [&] {
    CargarBBDD& db = Game().Part<GameStore>().store();
    db.ActualizarJugadorVendido(idJugadorRecibido);
    for (const Jugador* j : backAgain) db.ActualizarJugadorAlVender(j->idjugador);
    AfterCommit writeTotals = WriteTotals(op);
    return [vendido, backAgain, writeTotals] {
      vendido->idEquipo = kNoTeamId;
      vendido->valorEsTitular = std::string(kSold);
      for (Jugador* j : backAgain) j->valorEsTitular = std::string(kFirstTournamentOnSale);
      writeTotals();
    };
  });
  return r.ok ? slot : 0;
}

// ============================================================ currencies

OperationResult Manager::ChangeTotals(const ObjetoPlayerPref& newTotals) {
  return RunOperation("totals", save_message::PRIZE, [&] { return WriteTotals(newTotals); });
}

OperationResult Manager::CollectEventFinalPrize(int coins) {
  if (!pref::EventPrizeReceived()) return OperationResult::Refused();
  ObjetoPlayerPref op = objetoplayer();
  op.monedas += std::max(coins, 0);
  const OperationResult r = RunOperation("event final prize", save_message::PRIZE, [&] {
    AfterCommit writeTotals = WriteTotals(op);
    return [writeTotals] {
      writeTotals();
      pref::SetEventPrizeReceived(false);
    };
  });
  return r;
}

void Manager::ActualizarPlayerPrefMonedas(int coins) {
  ObjetoPlayerPref op = objetoplayer();
  op.monedas = coins;
  ChangeTotals(op);
}

void Manager::ActualizarPlayerPrefPoder(int poder) {
  ObjetoPlayerPref op = objetoplayer();
  op.poder = poder;
  ChangeTotals(op);
}

void Manager::ActualizarPlayerPrefBotellaAzul(int bottles) {
  ObjetoPlayerPref op = objetoplayer();
  op.botellasazules = bottles;
  if (!ChangeTotals(op)) return;
  if (engine().activeSceneIndex() != SCENE_PARTIDO) {
    if (HeaderWindows* h = FindHeader()) h->ShowBlueBottles(objetoplayer().botellasazules);
  }
}

void Manager::ActualizarPlayerPrefBotellaRoja(int bottles) {
  ObjetoPlayerPref op = objetoplayer();
  op.botellasrojas = bottles;
  if (!ChangeTotals(op)) return;
  if (engine().activeSceneIndex() != SCENE_PARTIDO) {
    if (HeaderWindows* h = FindHeader()) h->ShowRedBottles(objetoplayer().botellasrojas);
  }
}

void Manager::ActualizarPlayerPrefIdDaily() {
  const int day = std::clamp(objetoplayer().idDaily + 1, kIdDailyMin, kIdDailyMax);
  RunOperation("daily reward day", save_message::PRIZE, [&] {
    Game().Part<GameStore>().store().ActualizarPlayerPrefIdDaily(day);
    return [this, day] { objetoplayer().idDaily = day; };
  });
}

void Manager::ActualizarScoreOnline(int /*score*/) {}

void Manager::ActualizarEstadisticas(std::string_view statistic) {
  RunOperation("statistics", save_message::MATCH, [&] { return WriteStatistic(statistic, 1); });
}

}  // namespace cancha
