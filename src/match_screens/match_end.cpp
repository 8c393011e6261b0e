// The end of the match: settlement, the reward cards, the end panel and the
// ways out of the match scene.
//
// One rule runs through this file: the reward list is written while the
// settlement is worked out, entry for entry, so the cards show exactly what
// is credited; the whole settlement (totals, statistics, energies, prize
// player, career advance) is then one operation of the game manager, made
// once, whichever button asks again. When it cannot be saved the match still
// ends: no cards, the message window says so, and the career is as before.

#include <algorithm>
#include <charconv>
#include <set>

#include "career/manager.h"
#include "career/team_art.h"
#include "match/jugador_campo.h"
#include "career/pref_keys.h"
#include "match/game_logic.h"
#include "match_screens/gui_ingame_logic.h"
#include "platform/core/engine.h"
#include "platform/core/error_boundary.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"

namespace cancha {

namespace {

/// A prize field naming a player: a positive decimal id, nothing else.
int PrizeIdOf(const std::string& p) {
  int id = 0;
  const auto [ptr, ec] = std::from_chars(p.data(), p.data() + p.size(), id);
  if (ec != std::errc() || ptr != p.data() + p.size() || id <= 0) return 0;
  return id;
}

}  // namespace

GUIIngameLogic::MatchOutcome GUIIngameLogic::MatchResult() const {
  const GameLogic* g = gl();
  if (!g) return MatchOutcome::Draw;
  if (g->golesJugador > g->golesCPU) return MatchOutcome::Win;
  if (g->golesJugador == g->golesCPU) return MatchOutcome::Draw;
  return MatchOutcome::Loss;
}

void GUIIngameLogic::SetDrawOrDefeat(bool v) {
  localDrawOrDefeat_ = v;
  if (Manager* m = manager()) m->esEmpateDerrota = v;
}

bool GUIIngameLogic::EsEmpateDerrota() const { return localDrawOrDefeat_; }

bool GUIIngameLogic::PrizeIsPlayer(const std::string& p) const {
  const int id = PrizeIdOf(p);
  if (id == 0) return false;
  // Without a game manager there is no squad to hand him to.
  Manager* m = manager();
  return m && m->RecuperarJugadorPorId(id).idjugador == id;
}

void GUIIngameLogic::CreditPrize(int coins, int power, int bottles) {
  liquidacion_.coins += coins;
  liquidacion_.power += power;
  liquidacion_.blueBottles += bottles;
  if (!manager()) bottlesWithoutManager += bottles;
}

void GUIIngameLogic::AddConsolationPrize(int amount, RewardType type) {
  rewardsToCanvas().emplace_back(amount, type);
  switch (type) {
    case RewardType::moneda: CreditPrize(amount, 0, 0); break;
    case RewardType::poder: CreditPrize(0, amount, 0); break;
    case RewardType::botellaazul: CreditPrize(0, 0, amount); break;
    default: break;
  }
}

void GUIIngameLogic::FinalizarPartido() { Liquidar(SettlementKind::Tournament); }
void GUIIngameLogic::FinalizarPartidoEvento() { Liquidar(SettlementKind::Event); }
void GUIIngameLogic::FinalizarPartidoOnline() { Liquidar(SettlementKind::Online); }

void GUIIngameLogic::Liquidar(SettlementKind settlementKind) {
  GameLogic* g = gl();
  if (!g || liquidado_) return;
  liquidado_ = true;
  Manager* m = manager();
  btObtenerRecompensas->SetActive(false);
  variableJoystick->SetActive(false);

  // The game manager's opponent is read before the career moves on (the
  // advance replaces it with the next team).
  const Equipo current = m ? m->equipoActual : g->equipoCPU;
  const Equipo& cpu = g->equipoCPU;
  prizePlayerText = settlementKind == SettlementKind::Tournament ? current.premio : cpu.premio;
  const Equipo& payingTeam = settlementKind == SettlementKind::Event ? cpu : current;

  const MatchOutcome res = MatchResult();
  const bool winsWithPrize = res == MatchOutcome::Win && (settlementKind != SettlementKind::Tournament || prizePlayerText != "nulo");
  rewardsToCanvas().clear();
  regaloJugador = false;
  esNulo = false;
  liquidacion_ = {};

  if (winsWithPrize) {
    SetDrawOrDefeat(false);
    CreditPrize(payingTeam.cantidadPremio, payingTeam.poder, payingTeam.premioBotella);
    if (settlementKind == SettlementKind::Online && m) m->ActualizarScoreOnline(m->ScoreOnline + 3);
    switch (settlementKind) {
      case SettlementKind::Tournament: regaloJugador = current.premio != "0" && PrizeIsPlayer(prizePlayerText); break;
      case SettlementKind::Event:
      case SettlementKind::Online: {
        // The event's prize player is carried by the match's own record; an
        // online rival's is the game manager's opponent (the same record).
        const std::string& p = settlementKind == SettlementKind::Event ? cpu.premio : current.premio;
        if (cpu.premio == "nulo" || p == "0") esNulo = true;
        if (!esNulo) {
          objRewards->SetActive(true);
          regaloJugador = PrizeIsPlayer(p);
        }
        lbTitleFinPartido->SetKey("PartidoWin");
        break;
      }
    }
    auto& rewards = rewardsToCanvas();
    rewards.emplace_back(payingTeam.cantidadPremio, RewardType::moneda);
    rewards.emplace_back(payingTeam.poder, RewardType::poder);
    if (regaloJugador && m) rewards.emplace_back(1, RewardType::jugador, m->RecuperarJugadorPorId(PrizeIdOf(prizePlayerText)));
    if (payingTeam.premioBotella > 0) rewards.emplace_back(payingTeam.premioBotella, RewardType::botellaazul);
  } else {
    objRewardsLost->SetActive(true);
    objRewards->SetActive(false);
    SetDrawOrDefeat(true);
    lbTitleFinPartido->SetKey(res == MatchOutcome::Draw ? "PartidoEmpate" : "PartidoLost");
    if (settlementKind == SettlementKind::Online && m) {
      m->ActualizarScoreOnline(m->ScoreOnline + (res == MatchOutcome::Draw ? 1 : 0));
    }
    if (settlementKind == SettlementKind::Tournament && partidoSaltado()) {
      RandomSource& rng = m ? m->randomGen : Game().random();
      const int sorteo = rng.Range(1, 101);
      if (m) m->partidoSaltadoLoseReward = sorteo;
      if (sorteo <= 60) {
        AddConsolationPrize(125, RewardType::poder);
      } else if (sorteo <= 80) {
        AddConsolationPrize(1, RewardType::botellaazul);
      } else {
        AddConsolationPrize(15, RewardType::moneda);
      }
    } else {
      // Tournament: the game manager's opponent; event and online: the
      // match's rival record. The same amount is credited and shown.
      const Equipo& rival = settlementKind == SettlementKind::Tournament ? current : cpu;
      AddConsolationPrize(rival.poder / 2, RewardType::poder);
    }
  }

  // Panels.
  const bool drawOrDefeat = EsEmpateDerrota();
  if (settlementKind == SettlementKind::Tournament) {
    const bool derrota = prizePlayerText == "nulo" || drawOrDefeat;
    pnDerrota->SetActive(derrota);
    pnVictoria->SetActive(!derrota);
    const bool wasSkipped = partidoSaltado();
    pnDerrotaSaltado->SetActive(wasSkipped);
    pnDerrotaNormal->SetActive(!wasSkipped);
    // A first win over the game manager's opponent moves the career on.
    liquidacion_.advanceCareer = !drawOrDefeat && m != nullptr;
    Settle(*g);
    return;
  }
  if (winsWithPrize && prizePlayerText != "nulo") {
    pnVictoria->SetActive(true);
    pnDerrota->SetActive(false);
  } else {
    pnDerrota->SetActive(true);
    if (drawOrDefeat) pnDerrotaNormal->SetActive(true);
    pnDerrotaSaltado->SetActive(false);
    btDerrotaContinue->localPosition.x = 0.0f;
    btDerrotaRepetir->SetActive(false);
    pnVictoria->SetActive(false);
  }
  if (settlementKind == SettlementKind::Event && res == MatchOutcome::Win) liquidacion_.eventDayWon = g->config.weekday;
  if (settlementKind == SettlementKind::Online && m) {
    m->partidoOnlineFinalizado = PartidoFinalizado(std::to_string(g->golesJugador), std::to_string(g->golesCPU),
                                                   lbOpponentDisplayName->text());
    m->partidoFinalizadoGuardado = false;
  }
  Settle(*g);
}

void GUIIngameLogic::Settle(GameLogic& g) {
  Manager* m = manager();
  if (!m) return;
  MatchSettlement& s = liquidacion_;
  switch (MatchResult()) {
    case MatchOutcome::Win: s.resultStatistic = std::string(Estadisticas::PARTIDOS_GANADOS); break;
    case MatchOutcome::Draw: s.resultStatistic = std::string(Estadisticas::PARTIDOS_EMPATADOS); break;
    case MatchOutcome::Loss: s.resultStatistic = std::string(Estadisticas::PARTIDOS_PERDIDOS); break;
  }
  s.goalsScored = g.golesJugador;
  for (JugadorCampo* jc : g.jugadoresEquipoJugador) {
    if (jc && jc->datos) s.energies.emplace_back(jc->datos->idjugador, jc->datos->valorenergiaactual);
  }
  if (regaloJugador) {
    s.prizePlayerId = PrizeIdOf(prizePlayerText);
    s.prizePlayerSlot = FreeFieldNumber();
  }
  settlementResult_ = m->SettleMatch(s);
  if (settlementResult_.operation.saveFailed) {
    // Nothing was credited: no cards to show, and the player is told why.
    rewardsToCanvas().clear();
    regaloJugador = false;
    ShowMessageText(settlementResult_.operation.message);
  }
}

void GUIIngameLogic::ShowMessageText(std::string_view key) {
  if (!ventanaMensaje) return;
  if (lbMessage) lbMessage->SetKey(std::string(key));
  ventanaMensaje->SetActive(true);
  lastMessage_ = key;
}

// ===========================================================================
// Cards
// ===========================================================================

void GUIIngameLogic::GetRewards() {
  if (rewardsShown_) return;
  rewardsShown_ = true;
  canvasHUD->SetActive(false);
  engine().SetTimeScale(1.0f);
  if (rewardsToCanvas().empty()) {
    // Nothing was credited (no settlement ran): straight to the end panel.
    canvasHUD->SetActive(true);
    ShowFinalPartido();
    return;
  }
  ShowRewardCanvas();
}

void GUIIngameLogic::ShowRewardCanvas() {
  auto& rewards = rewardsToCanvas();
  const int i = rewardQueue_.rewardsGiven;
  if (i < 0 || i >= static_cast<int>(rewards.size())) return;
  const RewardToCanvas r = rewards[static_cast<size_t>(i)];
  rewardQueue_.ShowRewardCanvas();
  playedSounds.emplace_back(REWARD_SOUND);
  const std::optional<RewardCardContent>& t = rewardQueue_.currentCard();
  std::vector<std::string> partes;
  std::optional<Jugador> j;
  if (r.type == RewardType::jugador && t) {
    partes = {t->body, t->face, t->star};
    j = r.j;
  }
  if (t) cardsShown.push_back(*t);
  SetRewardsMatchPanel(r.rewardQuantity, r.type, partes, j);
}

void GUIIngameLogic::HideRewardCanvas() {
  if (!rewardQueue_.cardVisible()) return;
  const bool moreLeft = rewardQueue_.rewardsGiven < static_cast<int>(rewardsToCanvas().size());
  if (moreLeft) {
    matchRewardCard.HideCard();
    ShowRewardCanvas();
    return;
  }
  rewardQueue_.HideRewardCanvas();
  canvasHUD->SetActive(true);
  ShowFinalPartido();
}

// ===========================================================================
// End panel
// ===========================================================================

void GUIIngameLogic::ShowFinalPartido() {
  GameLogic* g = gl();
  HidePanelPausa();
  tipoPanel = panelActual::nothing;
  if (!g) return;
  lbMyScore->SetText(std::to_string(g->golesJugador));
  spEscudoPlayerFinal->SetSprite(std::string(kCrestAtlas), CrestOf(g->equipoJugador));
  lbRivalScore->SetText(std::to_string(g->golesCPU));
  if (esOnline()) {
    spEscudoRivalFinal->SetSprite(std::string(kCrestAtlas), CrestOf("escudo_online", KitNumber(g->equipoCPU.camiseta)));
  } else {
    spEscudoRivalFinal->SetSprite(std::string(kCrestAtlas), CrestOf(g->equipoCPU));
    lbPanelFinalPlayerDisplayName->SetText(UserTeamName());
    lbPanelFinalOpponentDisplayName->SetText(g->equipoCPU.nombre);
    switch (MatchResult()) {
      case MatchOutcome::Win: lbTitleFinPartido->SetKey("PartidoWin"); break;
      case MatchOutcome::Draw: lbTitleFinPartido->SetKey("PartidoEmpate"); break;
      case MatchOutcome::Loss: lbTitleFinPartido->SetKey("PartidoLost"); break;
    }
  }
  pnFinPartido->SetActive(true);
}

void GUIIngameLogic::SetRewardsMatchPanel(int quantity, RewardType rewardType,
                                          const std::vector<std::string>& spritesUsed,
                                          const std::optional<Jugador>& j) {
  if (rewardType != RewardType::jugador) {
    spRecompensaVictoriaExtra->SetActive(false);
    recompensaPlayer->SetActive(false);
  }
  const std::string q = std::to_string(quantity);
  if (!EsEmpateDerrota()) {
    switch (rewardType) {
      case RewardType::moneda:
        spRecompensaVictoriaMonedas->SetSprite(atlasGame, spRewardMonedas);
        lbRecompensaVictoriaMonedas->SetText(q);
        spRecompensaVictoriaPoder->localPosition = {-130, -150};
        spRecompensaVictoriaMonedas->localPosition = {130, -150};
        break;
      case RewardType::poder:
        spRecompensaVictoriaPoder->SetSprite(atlasGame, spRewardEnergia);
        lbRecompensaVictoriaPoder->SetText(q);
        break;
      case RewardType::botellaazul:
        spRecompensaVictoriaExtra->SetSprite(atlasGame, spRewardBotellaAzul);
        lbRecompensaVictoriaExtra->SetText(q);
        spRecompensaVictoriaExtra->SetActive(true);
        recompensaPlayer->SetActive(false);
        spRecompensaVictoriaPoder->localPosition = {-260, -150};
        spRecompensaVictoriaMonedas->localPosition = {0, -150};
        break;
      case RewardType::jugador: {
        spRecompensaVictoriaExtra->SetActive(false);
        recompensaPlayer->SetActive(true);
        for (size_t i = 0; i < 3 && i < spritesUsed.size(); ++i) {
          if (auto* s = dynamic_cast<ui::Sprite*>(recompensaPlayer->Child(i))) {
            s->SetSprite(i == 1 ? std::string{} : atlasGame, spritesUsed[i]);
          }
        }
        if (auto* l = dynamic_cast<ui::Label*>(recompensaPlayer->Child(3)); l && j) l->SetText(j->posicion);
        spRecompensaVictoriaPoder->localPosition = {-260, -150};
        spRecompensaVictoriaMonedas->localPosition = {0, -150};
        break;
      }
      default: break;
    }
    return;
  }
  const std::string* sprite = nullptr;
  switch (rewardType) {
    case RewardType::botellaazul: sprite = &spRewardBotellaAzul; break;
    case RewardType::poder: sprite = &spRewardEnergia; break;
    case RewardType::moneda: sprite = &spRewardMonedas; break;
    default: break;
  }
  if (!sprite) return;
  spRecompensaDerrota->SetSprite(atlasGame, *sprite);
  lbRecompensaDerrota->SetText(q);
}

void GUIIngameLogic::ShowRewardsButton() { btObtenerRecompensas->SetActive(true); }

// ===========================================================================
// Leaving
// ===========================================================================

int GUIIngameLogic::FreeFieldNumber() const {
  Manager* m = manager();
  if (!m) return 0;
  std::set<int> usedSlots;
  for (const Jugador& j : m->jugadores) {
    if (j.idEquipo == ID_EQUIPO_JUGADOR) usedSlots.insert(j.numerocampo);
  }
  // The squad size plus one is the bench slot after the last player when the
  // slots are packed; a sale leaves a gap, and two players in one slot would
  // break the lineup, so a taken slot gives way to the first free bench slot,
  // then to any free slot.
  const int n = m->CalcularJugadoresEquipoUsuario();
  if (!usedSlots.count(n + 1)) return n + 1;
  for (int s = 12; s <= Manager::MAX_SQUAD_PLAYERS; ++s) {
    if (!usedSlots.count(s)) return s;
  }
  for (int s = 1;; ++s) {
    if (!usedSlots.count(s)) return s;
  }
}

void GUIIngameLogic::LeaveWithGift(bool clearSkipped) {
  if (leaving_) return;
  GameLogic* g = gl();
  Manager* m = manager();
  if (clearSkipped && m) m->partidoSaltado = false;
  // The energies and the prize player went to the file with the settlement;
  // without a game manager the controller keeps its own record.
  if (g && !m) g->ActualizarEnergiaFinPartido();
  if (regaloJugador && m && !giftDelivered_) {
    giftDelivered_ = true;
    if (settlementResult_.prizePlayerParked) {
      pnFichaje->SetActive(true);
      pnFinPartido->SetActive(false);
      return;  // the signing panel takes over
    }
  }
  GoToMainMenu();
}

void GUIIngameLogic::GoToMenu() { LeaveWithGift(true); }

void GUIIngameLogic::ExitGame() { LeaveWithGift(false); }

void GUIIngameLogic::GoToMainMenu() {
  // The scene load takes a few frames: a second tap meanwhile does nothing.
  if (leaving_) return;
  leaving_ = true;
  engine().SetTimeScale(1.0f);
  pnHUD->SetActive(false);
  pnPausa->SetActive(false);
  pnFinPartido->SetActive(false);
  pnFichaje->SetActive(false);
  if (GameLogic* g = gl()) g->FinPartido();
}

void GUIIngameLogic::RestartMatch() {
  if (leaving_) return;
  leaving_ = true;
  engine().SetTimeScale(1.0f);
  engine().LoadScene(engine().activeSceneIndex());
}

}  // namespace cancha
