// The tackle duel and the goal: E12 (CPU players tackle the user's
// carrier), E13 (the user's players tackle the CPU carrier), E14 (next
// tackler or the end of the duel), E15 (one tackler against the carrier),
// E16 (goal and restart).

#include <string>

#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/jugador_campo.h"
#include "match/match_ui.h"
#include "match/npc_partido.h"
#include "match/player_controller.h"
#include "match/portero_campo.h"
#include "match/contest_rules.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"

namespace cancha {

namespace {
using T = TransitionPartido;
using S = StateIDPartido;

constexpr const char* SPRITE_TACKLER = "jugadorAmarillo";

/// A tackler still on the pitch.
bool Alive(const JugadorCampo* j) { return j && !j->isDestroyed(); }

// Reduces a choice to the two a tackler can have: Entrada stays, and anything else, Ninguna or
// Chutar for example, becomes Aguantar. E15 relies on this when it treats every action but Entrada
// as holding.
TiposAccion TackleOrHold(TiposAccion a) {
  return a == TiposAccion::Entrada ? TiposAccion::Entrada : TiposAccion::Aguantar;
}

// Lets a power through only when it has the wanted attribute, so E15's clips get no power that
// belongs to another kind of action. An empty power stays empty.
std::optional<Habilidad> IfAttribute(const std::optional<Habilidad>& h, std::string_view attribute) {
  if (h && h->atributo == attribute) return h;
  return std::nullopt;
}
}  // namespace

// ---------------------------------------------------------------------------
// E12 JugadorRecibeEntrada
// ---------------------------------------------------------------------------

NPCPartido::E12JugadorRecibeEntrada::E12JugadorRecibeEntrada(NPCPartido& npc)
    : FSMStatePartido(S::E12JugadorRecibeEntrada, npc) {}

// Settles the CPU tacklers' choices on entry, so Reason has nothing to wait for. They go into
// oponentesQueEntran in list order, which is the order E14 takes them in.
void NPCPartido::E12JugadorRecibeEntrada::InitState() {
  GameLogic& g = npc_.gl();
  IAController& ia = npc_.ia();
  // E14 reads this back as the user carrier's action in manual play, so by default he dribbles on
  // after beating the tacklers.
  npc_.pc().tipoAccion = TiposAccion::Regatear;
  npc_.gui().ShowBotonAcciones(false);
  npc_.gui().ShowBotonAccionesRapidas(false);
  g.tiempoParado = true;
  g.SetEsperando(true);
  if (JugadorCampo* carrier = g.jugadorPosesion()) {
    // A copy: the choices below must not see the list change under them.
    const std::vector<JugadorCampo*> tacklers = carrier->listaJugadoresQueEntran.items();
    for (JugadorCampo* t : tacklers) {
      if (!Alive(t)) continue;  // gone since the tackle was detected: skipped
      t->sprite = SPRITE_TACKLER;
      const TiposAccion a = ia.EligeAguantarOEntrar(*t);
      // The power is read straight after the choice, before the next tackler's choice can replace
      // it.
      g.oponentesQueEntran.push_back({t, TackleOrHold(a), ia.habilidadUsada});
    }
  }
  // With the old target dropped, a pass chosen at the end of the duel without a new target turns
  // into a dribble in E14.
  g.jugadorObjetivoPase = nullptr;
  ia.accion = TiposAccion::Entrada;
}

void NPCPartido::E12JugadorRecibeEntrada::LeaveState() {
  npc_.gui().ShowPanelComentarista();
  npc_.gl().tiempoParado = false;
  npc_.GuardHalfEnd();
}

Routine NPCPartido::E12JugadorRecibeEntrada::Reason(NPCPartido& npc) {
  npc.SetTransition(T::IrAE14CalcularEntrada);
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E13 OponenteRecibeEntrada
// ---------------------------------------------------------------------------

NPCPartido::E13OponenteRecibeEntrada::E13OponenteRecibeEntrada(NPCPartido& npc)
    : FSMStatePartido(S::E13OponenteRecibeEntrada, npc) {}

// Stops play for the duel and, in manual play only, shows the clips and the panel for the tackles.
// The choices themselves are gathered in Reason, which can wait for the user.
void NPCPartido::E13OponenteRecibeEntrada::InitState() {
  GameLogic& g = npc_.gl();
  IAController& ia = npc_.ia();
  JugadorCampo* carrier = g.jugadorPosesion();
  if (g.controlManual && carrier) {
    const int n = carrier->listaJugadoresQueEntran.Count();
    npc_.Queue(AnimClip::EsperandoEntranAtacantes, carrier, n);
    npc_.Queue(AnimClip::EsperandoAtacantesQuietos, carrier, n);
    npc_.gui().ShowPanelAcciones(ModoPanelAcciones::EntradaDefensa);
  }
  g.SetEsperando(true);
  g.tiempoParado = true;
  if (!carrier) return;
  // What the CPU carrier will do if he survives the duel.
  const TiposAccion a = ia.EligeChutarPasarORegatear(*carrier);
  if (a == TiposAccion::Pasar) g.jugadorObjetivoPase = npc_.rules().CalculaJugadorMasCercano(*carrier, true);
  ia.accion = a;
}

void NPCPartido::E13OponenteRecibeEntrada::LeaveState() {
  npc_.gl().tiempoParado = false;
  npc_.GuardHalfEnd();
}

// Collects one choice per living tackler, then hands over to E14. Manual play suspends on the
// button for each tackler in turn, while automatic play asks the CPU for all of them in one go.
Routine NPCPartido::E13OponenteRecibeEntrada::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PlayerController& pc = npc.pc();
  JugadorCampo* carrier = g.jugadorPosesion();
  // With no duel to fight, the players must be told to go on, because InitState left the match
  // waiting.
  if (!carrier || carrier->listaJugadoresQueEntran.empty()) {
    g.NotificaJugadoresContinuar();
    npc.SetTransition(T::IrAE1Corriendo);
    co_await NextFrame{};
    co_return;
  }
  ListaJugadoresCercanos& tacklers = carrier->listaJugadoresQueEntran;
  if (g.controlManual) {
    // The list may change while the user decides: its current size bounds i.
    for (int i = 0; i < tacklers.Count(); ++i) {
      JugadorCampo* j = tacklers[i];
      if (!Alive(j)) continue;
      j->sprite = SPRITE_TACKLER;
      npc.gui().RefreshDatosTarjetaJugador(j);
      // The powers offered belong to this tackler: none until he chooses.
      npc.gui().SetSpecialButtonsVisible(false);
      GameObject* marker = nullptr;
      // There may be fewer markers than tacklers, or no animation manager. Such a tackler is still
      // waited for, only without a blinking marker.
      if (g.aniManager && static_cast<size_t>(i) < g.aniManager->defensasEntrada.size()) {
        marker = g.aniManager->defensasEntrada[static_cast<size_t>(i)];
      }
      npc.MarkWait("flag botonAccionPulsado (tackler " + std::to_string(i) + ")");
      while (!pc.botonAccionPulsado()) {
        if (marker) marker->SetActive(!marker->activeSelf());
        co_await WaitSeconds{BLINK_PERIOD};
      }
      npc.EndWait();
      // The blinking may stop on the hidden half: a visible marker toggled three times ends up
      // hidden, so it is switched on again.
      if (marker) marker->SetActive(true);
      g.oponentesQueEntran.push_back({j, TackleOrHold(pc.tipoAccion), pc.habilidadUsada});
    }
  } else {
    const std::vector<JugadorCampo*> snapshot = tacklers.items();
    for (JugadorCampo* j : snapshot) {
      if (!Alive(j)) continue;
      j->sprite = SPRITE_TACKLER;
      // The user's side tackles with the user controller's power slot, as
      // the game always has, even when the CPU chose for it.
      const TiposAccion a = npc.ia().EligeAguantarOEntrar(*j);
      g.oponentesQueEntran.push_back({j, TackleOrHold(a), pc.habilidadUsada});
    }
  }
  npc.SetTransition(T::IrAE14CalcularEntrada);
  npc.gui().ShowPanelComentarista();
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E14 CalcularEntrada
// ---------------------------------------------------------------------------

NPCPartido::E14CalcularEntrada::E14CalcularEntrada(NPCPartido& npc)
    : FSMStatePartido(S::E14CalcularEntrada, npc) {}

// Prepares the next duel, or marks the end of the series when no tackler is left. E15 returns here
// after each beaten tackler, so two beaten tacklers mean three entries, the last with an empty
// list.
void NPCPartido::E14CalcularEntrada::InitState() {
  GameLogic& g = npc_.gl();
  IAController& ia = npc_.ia();
  PlayerController& pc = npc_.pc();
  if (g.oponentesQueEntran.empty()) {
    ia.accion = TiposAccion::Ninguna;
    hayOponentes = false;
    return;
  }
  hayOponentes = true;
  // The entry is copied out field by field, because Reason erases it from the list while E15 still
  // needs the tackler and his action.
  const TacklerChoice& first = g.oponentesQueEntran.front();
  g.oponenteActual = first.jugador;
  g.accionActual = first.accion;
  habilidadJugadorQueEntra = first.habilidad;
  habilidadJugadorEntrado = (g.oponenteActual && g.oponenteActual->isUsers())
                                ? habilidadJugadorQueEntra
                                : ia.habilidadUsada;
  JugadorCampo* carrier = g.jugadorPosesion();
  // Both limits are strict: an energy of 50 or a roll of 50 is not enough. The roll comes last, so
  // no random number is used up unless the other tests pass; changing the order would shift the
  // later draws of a seeded match.
  if (carrier && carrier->tieneHabilidadesDelTipo(TiposAccion::Regatear) &&
      carrier->datos->valorenergiaactual > 50 && Game().random().Range(0, 101) > 50) {
    const std::vector<Habilidad> dribblePowers = carrier->datos->GetHabilidadesDelTipo(TiposAccion::Regatear);
    if (!dribblePowers.empty()) {
      habilidadJugadorEntrado = dribblePowers.front();
      pc.habilidadUsada = dribblePowers.front();
    }
  }
  if (!npc_.UserTeamHasBall()) pc.habilidadUsada = habilidadJugadorEntrado;
}

// Works in two modes. While tacklers remain, it sends the front one to E15 and removes him; once
// the list is empty, it carries out the carrier's own action. With tacklers A and B, the first
// visit leaves B, the second leaves none, and the third lets the carrier pass, shoot or dribble,
// provided he won both duels.
Routine NPCPartido::E14CalcularEntrada::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PlayerController& pc = npc.pc();
  IAController& ia = npc.ia();
  if (!g.oponentesQueEntran.empty()) {
    // E15's entry action still sees the first triple.
    npc.SetTransition(T::IrAE15ResolverEntrada);
    if (!g.oponentesQueEntran.empty()) g.oponentesQueEntran.erase(g.oponentesQueEntran.begin());
    co_await NextFrame{};
    co_return;
  }
  JugadorCampo* carrier = g.jugadorPosesion();
  if (!carrier) {
    co_await NextFrame{};
    co_return;
  }
  // The carrier has beaten every tackler: his action ends the duel.
  const bool userHasBall = npc.UserTeamHasBall();
  TiposAccion choice = TiposAccion::Ninguna;
  if (g.controlManual) {
    if (userHasBall) {
      choice = pc.tipoAccion;
    } else {
      choice = ia.accion == TiposAccion::Ninguna ? TiposAccion::Regatear : ia.accion;
    }
  } else if (userHasBall) {
    choice = ia.EligeChutarPasarORegatear(*carrier);
  } else {
    ia.EligeChutarPasarORegatear(*carrier);  // renews the CPU's power only
    choice = ia.accion;
  }
  {
    const std::vector<JugadorCampo*> tacklers = carrier->listaJugadoresQueEntran.items();
    for (JugadorCampo* j : tacklers) {
      // Tacklers already waiting on their own are passed over, so they are not frozen a second
      // time.
      if (Alive(j) && !j->esperandoIndividualmente) Freeze(j);
    }
  }
  // The carrier pays with the duel's power whatever the clip shows.
  const std::optional<Habilidad> charged = habilidadJugadorEntrado;
  // A pass needs a target. Without one it falls through to the dribble branch below, so the match
  // does not get stuck in this state.
  if (choice == TiposAccion::Pasar && g.jugadorObjetivoPase) {
    Charge(carrier, GameLogic::GASTO_ENERGIA_PASE_NORMAL, charged);
    npc.Queue(AnimClip::PaseLargo, carrier, -1, pc.habilidadUsada);
    g.oponentesEnTrayectoriaPase = npc.OpponentsOnPath(carrier, g.jugadorObjetivoPase);
    if (!g.oponentesEnTrayectoriaPase.empty()) npc.Queue(AnimClip::BalonViajando01);
    npc.SetTransition(T::IrAE3Pase);
  } else if (choice == TiposAccion::Chutar) {
    const std::optional<Habilidad> h = pc.habilidadUsada;
    Charge(carrier, GameLogic::GASTO_ENERGIA_CHUTAR_NORMAL, charged);
    npc.Queue(AnimClip::ChutarFrente, carrier, -1, h);
    npc.Queue(AnimClip::ChutePie, carrier, -1, h);
    npc.Queue(AnimClip::DisparoDespues, carrier);
    g.oponentesEnTrayectoriaPase = npc.OpponentsOnPath(carrier, g.porteroAChutar());
    npc.SetTransition(T::IrAE4Chut);
  } else if (choice == TiposAccion::Regatear || choice == TiposAccion::Pasar ||
             (!g.controlManual && choice == TiposAccion::Ninguna)) {
    Charge(carrier, GameLogic::GASTO_ENERGIA_REGATE, charged);
    npc.Queue(AnimClip::CorrerFrente, carrier);
    co_await npc.WaitForNotice(AnimClip::CorrerFrente);
    npc.SetTransition(T::IrAE1Corriendo);
  }
  // Any other action: no transition; the routine runs again next cycle.
  g.SetJugadorPosesion(carrier);
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E15 ResolverEntrada
// ---------------------------------------------------------------------------

NPCPartido::E15ResolverEntrada::E15ResolverEntrada(NPCPartido& npc)
    : FSMStatePartido(S::E15ResolverEntrada, npc) {}

// Decides the duel on entry and stores the result in exitoRival, true when the tackler wins;
// Reason then plays it out. Only a real tackle costs the tackler energy here, holding costs none.
void NPCPartido::E15ResolverEntrada::InitState() {
  GameLogic& g = npc_.gl();
  tipoAccion = g.accionActual;
  JugadorCampo* op = g.oponenteActual;
  JugadorCampo* carrier = g.jugadorPosesion();
  if (!Alive(op) || !carrier) {
    // A tackler who has left the pitch is skipped: the carrier goes on.
    exitoRival = false;
    return;
  }
  // The tackler's side.
  const std::optional<Habilidad> sidePower =
      npc_.UserTeamHasBall() ? npc_.ia().habilidadUsada : npc_.pc().habilidadUsada;
  if (tipoAccion == TiposAccion::Entrada) {
    const std::optional<Habilidad> h = IfAttribute(sidePower, Habilidad::ATRIBUTO_HABILIDAD_ENTRAR);
    npc_.Queue(AnimClip::EntradaSueloIntencion, op, -1, h);
    Charge(op, GameLogic::GASTO_ENERGIA_ENTRAR);
    exitoRival = npc_.rules().ResolverRegateVsEntrada(*carrier, *op);
  } else {
    npc_.Queue(AnimClip::Aguantar, op);
    exitoRival = npc_.rules().ResolverRegateVsAguantar(*carrier, *op);
  }
}

// Plays out the stored result. If the carrier wins, the tackler is frozen and E14 picks the next
// one. If the tackler wins, he takes the ball and the duel ends in E1 after the clips.
Routine NPCPartido::E15ResolverEntrada::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  JugadorCampo* op = g.oponenteActual;
  JugadorCampo* carrier = g.jugadorPosesion();
  if (!Alive(op) || !carrier) {
    npc.SetTransition(T::IrAE14CalcularEntrada);
    co_await NextFrame{};
    co_return;
  }
  if (!exitoRival) {
    const std::optional<Habilidad> sidePower =
        npc.UserTeamHasBall() ? npc.pc().habilidadUsada : npc.ia().habilidadUsada;
    npc.Queue(AnimClip::Regatear, carrier, -1, IfAttribute(sidePower, Habilidad::ATRIBUTO_HABILIDAD_REGATEAR));
    carrier->corriendo = true;
    Freeze(op);
    npc.SetTransition(T::IrAE14CalcularEntrada);
    co_await NextFrame{};
    co_return;
  }
  npc.gui().ShowPanelComentarista();
  // Notices are cleared before the clip whose notice we await is queued: a
  // transition clip that starts at once must not lose its notice.
  g.ResetAvisos();
  npc.Queue(AnimClip::TransicionResolucion);
  Freeze(carrier);
  co_await npc.WaitForNotice(AnimClip::TransicionResolucion);
  // A tackler who only held has no ground clip to wait for and goes straight to taking the ball.
  if (tipoAccion == TiposAccion::Entrada) {
    npc.Queue(AnimClip::EntradaSueloResolucion, op);
    co_await npc.WaitForNotice(AnimClip::EntradaSueloResolucion);
  }
  g.ResetAvisos();
  npc.GiveBall(op);
  npc.Queue(AnimClip::CorrerFrente, op);
  co_await npc.WaitForNotice(AnimClip::CorrerFrente);
  g.oponentesQueEntran.clear();  // the remaining tacklers are dropped
  npc.SetTransition(T::IrAE1Corriendo);
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E16 Gol
// ---------------------------------------------------------------------------

NPCPartido::E16Gol::E16Gol(NPCPartido& npc) : FSMStatePartido(S::E16Gol, npc) {}

// Chooses the close-up clip: rompered decides it outright, otherwise a negative roll gives
// CloseUpPelotaRed01 and zero or more gives CloseUpPelotaRed02. The roll is made even when
// rompered is set, so both cases use up one random number.
void NPCPartido::E16Gol::InitState() {
  GameLogic& g = npc_.gl();
  g.esGol = true;
  const float r = Game().random().Range(-1.0f, 1.0f);
  AnimClip clip = AnimClip::CloseUpPelotaRed02;
  if (g.rompered) {
    clip = AnimClip::CloseUpPelotaRedRompe;
  } else if (r < 0.0f) {
    clip = AnimClip::CloseUpPelotaRed01;
  }
  npc_.Queue(clip, g.jugadorPosesion());
  // Fixed on entry, so the goal is credited to the side that had the ball then, even if possession
  // changes later.
  esGolJugador = npc_.UserTeamHasBall();
}

void NPCPartido::E16Gol::LeaveState() { npc_.gui().ShowPanelComentarista(); }

// Credits the goal, then sets up the restart. The score rises only after the goal clip's notice:
// at 1-0, a CPU goal takes golesCPU from 0 to 1 once MeMarcan has given its notice, just before
// ActualizarMarcador.
Routine NPCPartido::E16Gol::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  g.ResetAvisos();
  if (esGolJugador) {
    if (g.config.actualizarEstadisticas) g.config.actualizarEstadisticas("golesMarcados");
    npc.Queue(AnimClip::MarcarGol);
    co_await npc.WaitForNotice(AnimClip::MarcarGol);
    g.golesJugador += 1;
  } else {
    npc.Queue(AnimClip::MeMarcan);
    co_await npc.WaitForNotice(AnimClip::MeMarcan);
    g.golesCPU += 1;
  }
  g.ResetAvisos();
  g.ActualizarMarcador();
  // The conceding side kicks off with its number 11.
  const std::vector<JugadorCampo*>& conceding = esGolJugador ? g.jugadoresEquipoCPU : g.jugadoresEquipoJugador;
  // If the conceding side has no number 11, possession is left as it was.
  if (JugadorCampo* kicker = GameLogic::FindByNumber(conceding, 11)) g.SetJugadorPosesion(kicker);
  g.ReposicionaJugadores();
  npc.GuardHalfEnd();
  npc.SetTransition(T::IrAE0Reposicionar);
  co_await NextFrame{};
}

}  // namespace cancha
