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

OperationResult Manager::RunOperation(std::string_view name, std::string_view messageKey,
                                      const std::function<AfterCommit()>& write) {
  OperationResult r = OperationResult::Done();
  try {
    CargarBBDD& db = Game().Part<GameStore>().store();
    if (!db.IsOpen()) throw DbError("the saved game is not open");
    AfterCommit afterCommit;
    {
      Transaction tx(db.Db());
      afterCommit = write();
      tx.Commit();
    }
    // Memory follows the file only now; the pieces only assign.
    if (afterCommit) afterCommit();
  } catch (const std::exception& e) {
    Log("career: " + std::string(name) + " could not be saved: " + e.what());
    r = OperationResult::SaveFailed(messageKey);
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
    SettlementResult repeat = lastSettlement_;
    repeat.alreadySettled = true;
    return repeat;
  }
  SettlementResult out;
  ObjetoPlayerPref op = objetoplayer();
  op.monedas += s.coins;
  op.poder += s.power;
  op.botellasazules += s.blueBottles;
  bool parked = false;
  out.operation = RunOperation("match settlement", save_message::MATCH, [&] {
    std::vector<AfterCommit> steps;
    if (!s.resultStatistic.empty()) steps.push_back(WriteStatistic(s.resultStatistic, 1));
    if (s.goalsScored > 0) steps.push_back(WriteStatistic(Estadisticas::GOLES_MARCADOS, s.goalsScored));
    steps.push_back(WriteEnergies(s.energies));
    // The prize player is placed before the advance reloads nothing: both
    // read the squad as it was at the final whistle.
    if (s.prizePlayerId != 0) {
      steps.push_back(WriteRewardPlayer(s.prizePlayerId, false, s.prizePlayerSlot, &parked));
    }
    if (s.advanceCareer) steps.push_back(WriteAdvance(op));
    steps.push_back(WriteTotals(op));
    // The day of a won event match counts as won only with its prizes saved.
    if (s.eventDayWon >= 0) {
      steps.push_back([day = s.eventDayWon] { pref::SetEventMatchWon(day, true); });
    }
    return [steps] {
      for (const AfterCommit& p : steps) p();
    };
  });
  // A settlement that could not be saved leaves the career as before the
  // match: the same match may be played and settled again.
  if (out.operation.ok) {
    out.prizePlayerParked = parked;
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
  TournamentList& tournaments = torneos();
  if (torneoFichaje < 1 || static_cast<size_t>(torneoFichaje) > tournaments.size()) return OperationResult::Refused();
  Torneo& tournament = tournaments[static_cast<size_t>(torneoFichaje - 1)];
  ObjetoPlayerPref op = objetoplayer();
  op.poder -= poderAumentado;
  if (op.fichajetorneo < tournament.idTorneo) op.fichajetorneo = tournament.idTorneo;
  return RunOperation("market tier", save_message::MARKET, [&] {
    Game().Part<GameStore>().store().TorneoFichajeDesbloqueado(tournament.idTorneo);
    AfterCommit totales = WriteTotals(op);
    return [&tournament, totales] {
      tournament.mercadodesbloqueado = 0;
      totales();
    };
  });
}

void Manager::ReconcileWithStore() {
  try {
    // The worn kit is written with the charge of a purchase; the owned-kit
    // list in the preferences follows it after the commit. A kill between
    // the two leaves a kit worn in the file that the list lacks.
    const Equipo ownTeam = Game().Part<GameStore>().store().RecuperarEquipo(ID_EQUIPO_JUGADOR);
    const std::string& c = ownTeam.camiseta;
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
