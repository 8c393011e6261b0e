// The frame of every career operation, the match settlement built from the
// shared pieces, and the start-up pass that makes the preferences agree with
// the file.

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "career/game_store.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"

namespace cancha {

OperationResult Manager::RunOperation(std::string_view nombre, std::string_view mensaje,
                                      const std::function<AfterCommit()>& escribir) {
  OperationResult r = OperationResult::Done();
  try {
    CargarBBDD& db = Game().Part<GameStore>().store();
    if (!db.IsOpen()) throw DbError("the saved game is not open");
    AfterCommit despues;
    {
      Transaction tx(db.Db());
      despues = escribir();
      tx.Commit();
    }
    // Memory follows the file only now; the pieces only assign.
    if (despues) despues();
  } catch (const std::exception& e) {
    Log("career: " + std::string(nombre) + " could not be saved: " + e.what());
    r = OperationResult::SaveFailed(mensaje);
    // A screen may have moved working values ahead in memory (a hold's
    // power, a level's points): the file is what the career is.
    ReloadFromStore();
  }
  lastOperation_ = r;
  return r;
}

void Manager::ReloadFromStore() {
  try {
    ReloadPlayers();
    if (auto datos = Game().Part<GameStore>().store().RecuperarDatosGuardados()) objetoplayer_ = *datos;
    if (auto e = Game().Part<GameStore>().store().RecuperarEstadisticas()) estadisticas_ = *e;
  } catch (const std::exception& e) {
    // Not even readable: memory keeps what it had, which is what the screens show.
    Log(std::string("career: the saved game could not be read back: ") + e.what());
  }
}

void Manager::StartMatch() {
  matchSettled_ = false;
  lastSettlement_ = {};
}

SettlementResult Manager::SettleMatch(const MatchSettlement& s) {
  if (matchSettled_) {
    SettlementResult repetida = lastSettlement_;
    repetida.alreadySettled = true;
    return repetida;
  }
  SettlementResult out;
  ObjetoPlayerPref op = objetoplayer();
  op.monedas += s.coins;
  op.poder += s.power;
  op.botellasazules += s.blueBottles;
  bool aparcado = false;
  out.operation = RunOperation("match settlement", save_message::MATCH, [&] {
    std::vector<AfterCommit> pasos;
    if (!s.resultStatistic.empty()) pasos.push_back(WriteStatistic(s.resultStatistic, 1));
    if (s.goalsScored > 0) pasos.push_back(WriteStatistic(Estadisticas::GOLES_MARCADOS, s.goalsScored));
    pasos.push_back(WriteEnergies(s.energies));
    // The prize player is placed before the advance reloads nothing: both
    // read the squad as it was at the final whistle.
    if (s.prizePlayerId != 0) {
      pasos.push_back(WriteRewardPlayer(s.prizePlayerId, false, s.prizePlayerSlot, &aparcado));
    }
    if (s.advanceCareer) pasos.push_back(WriteAdvance(op));
    pasos.push_back(WriteTotals(op));
    // The day of a won event match counts as won only with its prizes saved.
    if (s.eventDayWon >= 0) {
      pasos.push_back([dia = s.eventDayWon] { pref::SetEventMatchWon(dia, true); });
    }
    return [pasos] {
      for (const AfterCommit& p : pasos) p();
    };
  });
  // A settlement that could not be saved leaves the career as before the
  // match: the same match may be played and settled again.
  if (out.operation.ok) {
    out.prizePlayerParked = aparcado;
    matchSettled_ = true;
    lastSettlement_ = out;
    // Only the first-match shortcut of the menu reads it; a start after a
    // kill before this line takes it from the statistics.
    pref::MarkTournamentMatchPlayed();
  }
  return out;
}

OperationResult Manager::OpenMarketTier(int torneoFichaje, int poderAumentado) {
  if (poderAumentado < 0 || objetoplayer().poder < poderAumentado) return OperationResult::Refused();
  ListaTorneos& lista = torneos();
  if (torneoFichaje < 1 || static_cast<size_t>(torneoFichaje) > lista.size()) return OperationResult::Refused();
  Torneo& torneo = lista[static_cast<size_t>(torneoFichaje - 1)];
  ObjetoPlayerPref op = objetoplayer();
  op.poder -= poderAumentado;
  if (op.fichajetorneo < torneo.idTorneo) op.fichajetorneo = torneo.idTorneo;
  return RunOperation("market tier", save_message::MARKET, [&] {
    Game().Part<GameStore>().store().TorneoFichajeDesbloqueado(torneo.idTorneo);
    AfterCommit totales = WriteTotals(op);
    return [&torneo, totales] {
      torneo.mercadodesbloqueado = 0;
      totales();
    };
  });
}

void Manager::ReconcileWithStore() {
  try {
    // The worn kit is written with the charge of a purchase; the owned-kit
    // list in the preferences follows it after the commit. A kill between
    // the two leaves a kit worn in the file that the list lacks.
    const Equipo propio = Game().Part<GameStore>().store().RecuperarEquipo(ID_EQUIPO_JUGADOR);
    const std::string& c = propio.camiseta;
    if (c.size() > 5 && c.compare(0, 5, "color") == 0) {
      const int n = std::atoi(c.c_str() + 5);
      if (n >= 1) {
        if (!pref::KitOwned(n)) pref::MarkKitOwned(n);
        if (!Game().prefs().HasKey(pref::kWornKit) || Game().prefs().GetInt(pref::kWornKit) != n) pref::SetWornKit(n);
      }
    }
    // A settled match marks the first match as played; a kill between the
    // commit and the preference is read back from the statistics.
    const Estadisticas& e = estadisticas();
    if (e.partidosGanados + e.partidosEmpatados + e.partidosPerdidos > 0) pref::MarkTournamentMatchPlayed();
  } catch (const std::exception& e) {
    Log(std::string("career: preferences not checked against the saved game: ") + e.what());
  }
}

}  // namespace cancha
