// The shot and the goalkeeper: E7 (a block on the shot's path), E8 (the ball
// reaches the keeper), E9 (catch), E10 (clearance), E11 (the keeper holds
// the ball and passes it out).
//
// "The keeper" is the keeper the carrier attacks (porteroAChutar) at the
// moment of the step; once the keeper becomes the carrier that changes, so
// the routines take him before they hand the ball over.

#include <algorithm>

#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/jugador_campo.h"
#include "match/match_ui.h"
#include "match/npc_partido.h"
#include "match/player_controller.h"
#include "match/portero_campo.h"
#include "match/contest_rules.h"

namespace cancha {

namespace {
using T = TransitionPartido;
using S = StateIDPartido;
}  // namespace

// ---------------------------------------------------------------------------
// E7 IntencionInterceptarChut: an opponent tries to block the shot
// ---------------------------------------------------------------------------

NPCPartido::E7IntencionInterceptarChut::E7IntencionInterceptarChut(NPCPartido& npc)
    : FSMStatePartido(S::E7IntencionInterceptarChut, npc) {}

void NPCPartido::E7IntencionInterceptarChut::InitState() {
  GameLogic& g = npc_.gl();
  // The shooter's power.
  const std::optional<Habilidad> h =
      npc_.UserTeamHasBall() ? npc_.pc().habilidadUsada : npc_.ia().habilidadUsada;
  npc_.Queue(AnimClip::InterceptarSueloIntencion, g.oponenteActual);
  JugadorCampo* carrier = g.jugadorPosesion();
  if (!carrier || !g.oponenteActual) {
    haInterceptado = false;
    return;
  }
  haInterceptado = npc_.rules().InterceptaBalon(*carrier, g.porteroAChutar(), *g.oponenteActual, h);
}

Routine NPCPartido::E7IntencionInterceptarChut::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  JugadorCampo* op = g.oponenteActual;
  if (!haInterceptado || !op) {
    npc.Queue(AnimClip::InterceptarSueloResolucionNo, op);
    MoveBeatenOpponentAside(g, op);
    npc.SetTransition(T::IrAE4Chut);
    co_await NextFrame{};
    co_return;
  }
  npc.Queue(AnimClip::TransicionResolucion);
  npc.Queue(AnimClip::InterceptarSueloResolucionSi, op);
  npc.Queue(AnimClip::CorrerFrente, op);
  co_await npc.WaitForNotice(AnimClip::CorrerFrente);
  npc.GuardHalfEnd();
  g.ResetAvisos();
  g.CambiarAudioAtaqueDefensa(op, false);
  Freeze(g.jugadorPosesion());
  g.SetJugadorPosesion(op);
  if (!npc.FinalWhistle()) npc.SetTransition(T::IrAE1Corriendo);
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E8 BalonLlegaAlPortero: catch or clear is chosen
// ---------------------------------------------------------------------------

NPCPartido::E8BalonLlegaAlPortero::E8BalonLlegaAlPortero(NPCPartido& npc)
    : FSMStatePartido(S::E8BalonLlegaAlPortero, npc) {}

void NPCPartido::E8BalonLlegaAlPortero::InitState() {
  const std::optional<Habilidad> h =
      npc_.UserTeamHasBall() ? npc_.pc().habilidadUsada : npc_.ia().habilidadUsada;
  // A shot with a power shows the special ball-travel clip.
  npc_.Queue(AnimClip::BalonViajando02, npc_.gl().jugadorPosesion(), -1, h);
}

void NPCPartido::E8BalonLlegaAlPortero::LeaveState() {
  npc_.gl().tiempoParado = false;
  npc_.gui().ShowPanelComentarista();
}

void NPCPartido::E8BalonLlegaAlPortero::Decide() {
  if (accionPortero == TiposAccion::PorteroDespejar) {
    npc_.SetTransition(T::IrAE10PorteroDespeja);
  } else if (accionPortero == TiposAccion::PorteroAtajar) {
    npc_.SetTransition(T::IrAE9PorteroAtaja);
  }
  // Any other action fires nothing; the routine runs again next cycle.
}

Routine NPCPartido::E8BalonLlegaAlPortero::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PorteroCampo* keeper = g.porteroAChutar();
  if (!keeper) {
    // No keeper to beat: the shot goes in as an uncaught one.
    accionPortero = TiposAccion::PorteroAtajar;
    Decide();
    co_return;
  }
  if (keeper->idEquipo() != ID_EQUIPO_JUGADOR || !g.controlManual) {
    accionPortero = npc.ia().EligeAtajarODespejar(*keeper);
    Decide();
    co_return;
  }
  npc.Queue(AnimClip::PorteroQuieto, keeper);
  npc.gui().RefreshDatosTarjetaJugador(keeper);
  co_await npc.WaitForNotice(AnimClip::PorteroQuieto);
  npc.gui().ShowPanelAcciones(ModoPanelAcciones::PorteroDefendiendo);
  g.tiempoParado = true;
  PlayerController& pc = npc.pc();
  co_await npc.WaitForFlag("botonAccionPulsado", [&pc] { return pc.botonAccionPulsado(); });
  accionPortero = pc.tipoAccion;
  Decide();
}

// ---------------------------------------------------------------------------
// E9 PorteroAtaja: the keeper tries to catch
// ---------------------------------------------------------------------------

NPCPartido::E9PorteroAtaja::E9PorteroAtaja(NPCPartido& npc) : FSMStatePartido(S::E9PorteroAtaja, npc) {}

void NPCPartido::E9PorteroAtaja::InitState() {
  GameLogic& g = npc_.gl();
  // The keeper's side chose the power.
  habilidadUsada = npc_.UserTeamHasBall() ? npc_.ia().habilidadUsada : npc_.pc().habilidadUsada;
  PorteroCampo* keeper = g.porteroAChutar();
  if (g.porteroensuelo) npc_.Queue(AnimClip::CloseUpPorteroPies, keeper);
  npc_.Queue(AnimClip::PorteroAtrapaIntencion, keeper, -1, habilidadUsada);
  // The catch costs 5 plus the power's own cost.
  Charge(keeper, GameLogic::GASTO_ENERGIA_ATAJAR, habilidadUsada);
  JugadorCampo* carrier = g.jugadorPosesion();
  porteroAtaja = keeper && carrier &&
                 npc_.rules().ConsigueAtajar(*keeper, *carrier, TiposAccion::PorteroAtajar);
}

Routine NPCPartido::E9PorteroAtaja::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PorteroCampo* keeper = g.porteroAChutar();
  if (porteroAtaja) {
    npc.Queue(AnimClip::TransicionResolucion);
    npc.Queue(AnimClip::PorteroSiAtrapa, keeper, -1, habilidadUsada);
    npc.SetTransition(T::IrAE11PorteroConBalon);
  } else {
    npc.Queue(AnimClip::PorteroNoAtrapa, keeper, -1, habilidadUsada);
    npc.SetTransition(T::IrAE16GolMarcado);
  }
  g.setPorteroensuelo(false);
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E10 PorteroDespeja: the keeper tries to clear
// ---------------------------------------------------------------------------

NPCPartido::E10PorteroDespeja::E10PorteroDespeja(NPCPartido& npc)
    : FSMStatePartido(S::E10PorteroDespeja, npc) {}

void NPCPartido::E10PorteroDespeja::InitState() {
  GameLogic& g = npc_.gl();
  PorteroCampo* keeper = g.porteroAChutar();
  JugadorCampo* carrier = g.jugadorPosesion();
  if (g.porteroensuelo) npc_.Queue(AnimClip::CloseUpPorteroPies, keeper);
  npc_.Queue(AnimClip::PorteroDespejaIntencion, keeper);
  // The shooter pays for the clearance, as the game has always charged it.
  Charge(carrier, GameLogic::GASTO_ENERGIA_ATAJAR);
  porteroDespeja = keeper && carrier &&
                   npc_.rules().ConsigueAtajar(*keeper, *carrier, TiposAccion::PorteroDespejar);
}

Routine NPCPartido::E10PorteroDespeja::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PorteroCampo* keeper = g.porteroAChutar();
  if (!porteroDespeja || !keeper) {
    npc.Queue(AnimClip::PorteroDespejaNo, keeper);
    g.setPorteroensuelo(false);
    npc.SetTransition(T::IrAE16GolMarcado);
    co_await NextFrame{};
    co_return;
  }
  npc.Queue(AnimClip::TransicionResolucion);
  npc.Queue(AnimClip::PorteroDespejaSi, keeper);
  g.setPorteroensuelo(true);
  co_await npc.WaitForNotice(AnimClip::PorteroDespejaSi);
  g.ResetAvisos();
  JugadorCampo* receptor = npc.rules().CalculaJugadorMasCercano(*keeper, false);
  if (!receptor) {
    // Nobody in the window: the nearest free outfield player of either team
    // picks the rebound up, so the ball is never left without a carrier.
    std::vector<JugadorCampo*> everyone = g.jugadoresEquipoJugador;
    everyone.insert(everyone.end(), g.jugadoresEquipoCPU.begin(), g.jugadoresEquipoCPU.end());
    receptor = FallbackReceiver(keeper, everyone);
  }
  npc.GiveBall(receptor);
  npc.Queue(AnimClip::RecibirPase, receptor);
  if (!npc.FinalWhistle()) {
    npc.Queue(AnimClip::CorrerFrente, receptor);
    co_await npc.WaitForNotice(AnimClip::CorrerFrente);
  }
  npc.GuardHalfEnd();
  if (!npc.FinalWhistle()) npc.SetTransition(T::IrAE1Corriendo);
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E11 PorteroConBalon: the keeper holds the ball and passes it out
// ---------------------------------------------------------------------------

NPCPartido::E11PorteroConBalon::E11PorteroConBalon(NPCPartido& npc)
    : FSMStatePartido(S::E11PorteroConBalon, npc) {}

void NPCPartido::E11PorteroConBalon::InitState() {
  GameLogic& g = npc_.gl();
  g.latieneportero = true;
  npc_.ia().habilidadUsada.reset();
  npc_.pc().habilidadUsada.reset();
  PorteroCampo* keeper = g.porteroAChutar();
  if (keeper) g.SetJugadorPosesion(keeper);
  g.oponentesEnTrayectoriaPase.clear();
  JugadorCampo* carrier = g.jugadorPosesion();
  npc_.Queue(AnimClip::PorteroQuietoConPelota, carrier);
  npc_.gui().RefreshDatosTarjetaJugador(carrier);
  // The keeper's pass uses no power, and there is no action panel to go
  // back to: neither the power buttons of an earlier choice nor back are
  // offered.
  if (npc_.UserTeamHasBall() && g.controlManual) {
    npc_.gui().SetSpecialButtonsVisible(false);
    npc_.gui().ShowBackButton(false);
  }
}

void NPCPartido::E11PorteroConBalon::LeaveState() {
  GameLogic& g = npc_.gl();
  g.latieneportero = false;
  g.tiempoParado = false;
  npc_.gui().ShowPanelComentarista();
  npc_.gui().ShowBackButton(true);
  npc_.GuardHalfEnd();
}

Routine NPCPartido::E11PorteroConBalon::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PlayerController& pc = npc.pc();
  co_await npc.WaitForNotice(AnimClip::PorteroQuieto);
  g.ResetAvisos();
  JugadorCampo* carrier = g.jugadorPosesion();
  g.CambiarAudioAtaqueDefensa(carrier, true);
  g.tiempoParado = true;
  if (!npc.DecideLaCPU()) {
    g.SetEsperando(false);
    npc.gui().ShowPanelRadar();
    co_await npc.WaitForFlag("botonAccionesPulsado", [&pc] { return pc.botonAccionesPulsado(); });
    g.SetEsperando(true);
    pc.tipoAccion = TiposAccion::Pasar;
    npc.gui().ShowPanelPasar(TiposAccion::Pasar);
    npc.MarkWait("flag botonAccionPulsado");
    while (!pc.botonAccionPulsado()) {
      npc.gui().ConfiguraPanelPasar();
      co_await WaitSeconds{POLL_PERIOD};
    }
    npc.EndWait();
  } else {
    g.SetEsperando(true);
    g.jugadorObjetivoPase = carrier ? npc.rules().CalculaJugadorMasCercano(*carrier, true) : nullptr;
    co_await npc.Esperar("2 s con el balon", CPU_KEEPER_WAIT);
  }
  carrier = g.jugadorPosesion();
  if (!g.jugadorObjetivoPase && carrier) {
    // Nobody ahead and free: the keeper rolls it to the nearest free
    // team-mate instead of passing to no one.
    g.jugadorObjetivoPase = FallbackReceiver(
        carrier, carrier->isUsers() ? g.jugadoresEquipoJugador : g.jugadoresEquipoCPU);
  }
  npc.EnableCpuColliders();
  g.oponentesEnTrayectoriaPase = npc.OpponentsOnPath(carrier, g.jugadorObjetivoPase);
  npc.Queue(AnimClip::PasePortero, carrier);
  if (!g.oponentesEnTrayectoriaPase.empty()) npc.Queue(AnimClip::BalonViajando01);
  npc.SetTransition(T::IrAE3Pase);
  co_await NextFrame{};
}

}  // namespace cancha
