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
#include "match/reglas_accion.h"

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
      npc_.EquipoUsuarioConBalon() ? npc_.pc().habilidadUsada : npc_.ia().habilidadUsada;
  npc_.Encolar(AnimClip::InterceptarSueloIntencion, g.oponenteActual);
  JugadorCampo* portador = g.jugadorPosesion();
  if (!portador || !g.oponenteActual) {
    haInterceptado = false;
    return;
  }
  haInterceptado = npc_.reglas().InterceptaBalon(*portador, g.porteroAChutar(), *g.oponenteActual, h);
}

Routine NPCPartido::E7IntencionInterceptarChut::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  JugadorCampo* op = g.oponenteActual;
  if (!haInterceptado || !op) {
    npc.Encolar(AnimClip::InterceptarSueloResolucionNo, op);
    ApartarOponenteFallido(g, op);
    npc.SetTransition(T::IrAE4Chut);
    co_await NextFrame{};
    co_return;
  }
  npc.Encolar(AnimClip::TransicionResolucion);
  npc.Encolar(AnimClip::InterceptarSueloResolucionSi, op);
  npc.Encolar(AnimClip::CorrerFrente, op);
  co_await npc.EsperarAviso(AnimClip::CorrerFrente);
  npc.GuardaFinParte();
  g.ResetAvisos();
  g.CambiarAudioAtaqueDefensa(op, false);
  Congelar(g.jugadorPosesion());
  g.SetJugadorPosesion(op);
  if (!npc.PitidoFinal()) npc.SetTransition(T::IrAE1Corriendo);
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E8 BalonLlegaAlPortero: catch or clear is chosen
// ---------------------------------------------------------------------------

NPCPartido::E8BalonLlegaAlPortero::E8BalonLlegaAlPortero(NPCPartido& npc)
    : FSMStatePartido(S::E8BalonLlegaAlPortero, npc) {}

void NPCPartido::E8BalonLlegaAlPortero::InitState() {
  const std::optional<Habilidad> h =
      npc_.EquipoUsuarioConBalon() ? npc_.pc().habilidadUsada : npc_.ia().habilidadUsada;
  // A shot with a power shows the special ball-travel clip.
  npc_.Encolar(AnimClip::BalonViajando02, npc_.gl().jugadorPosesion(), -1, h);
}

void NPCPartido::E8BalonLlegaAlPortero::LeaveState() {
  npc_.gl().tiempoParado = false;
  npc_.gui().ShowPanelComentarista();
}

void NPCPartido::E8BalonLlegaAlPortero::Decidir() {
  if (accionPortero == TiposAccion::PorteroDespejar) {
    npc_.SetTransition(T::IrAE10PorteroDespeja);
  } else if (accionPortero == TiposAccion::PorteroAtajar) {
    npc_.SetTransition(T::IrAE9PorteroAtaja);
  }
  // Any other action fires nothing; the routine runs again next cycle.
}

Routine NPCPartido::E8BalonLlegaAlPortero::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PorteroCampo* portero = g.porteroAChutar();
  if (!portero) {
    // No keeper to beat: the shot goes in as an uncaught one.
    accionPortero = TiposAccion::PorteroAtajar;
    Decidir();
    co_return;
  }
  if (portero->idEquipo() != ID_EQUIPO_JUGADOR || !g.controlManual) {
    accionPortero = npc.ia().EligeAtajarODespejar(*portero);
    Decidir();
    co_return;
  }
  npc.Encolar(AnimClip::PorteroQuieto, portero);
  npc.gui().RefreshDatosTarjetaJugador(portero);
  co_await npc.EsperarAviso(AnimClip::PorteroQuieto);
  npc.gui().ShowPanelAcciones(ModoPanelAcciones::PorteroDefendiendo);
  g.tiempoParado = true;
  PlayerController& pc = npc.pc();
  co_await npc.EsperarFlag("botonAccionPulsado", [&pc] { return pc.botonAccionPulsado(); });
  accionPortero = pc.tipoAccion;
  Decidir();
}

// ---------------------------------------------------------------------------
// E9 PorteroAtaja: the keeper tries to catch
// ---------------------------------------------------------------------------

NPCPartido::E9PorteroAtaja::E9PorteroAtaja(NPCPartido& npc) : FSMStatePartido(S::E9PorteroAtaja, npc) {}

void NPCPartido::E9PorteroAtaja::InitState() {
  GameLogic& g = npc_.gl();
  // The keeper's side chose the power.
  habilidadUsada = npc_.EquipoUsuarioConBalon() ? npc_.ia().habilidadUsada : npc_.pc().habilidadUsada;
  PorteroCampo* portero = g.porteroAChutar();
  if (g.porteroensuelo) npc_.Encolar(AnimClip::CloseUpPorteroPies, portero);
  npc_.Encolar(AnimClip::PorteroAtrapaIntencion, portero, -1, habilidadUsada);
  // The catch costs 5 plus the power's own cost.
  Cobrar(portero, GameLogic::GASTO_ENERGIA_ATAJAR, habilidadUsada);
  JugadorCampo* portador = g.jugadorPosesion();
  porteroAtaja = portero && portador &&
                 npc_.reglas().ConsigueAtajar(*portero, *portador, TiposAccion::PorteroAtajar);
}

Routine NPCPartido::E9PorteroAtaja::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PorteroCampo* portero = g.porteroAChutar();
  if (porteroAtaja) {
    npc.Encolar(AnimClip::TransicionResolucion);
    npc.Encolar(AnimClip::PorteroSiAtrapa, portero, -1, habilidadUsada);
    npc.SetTransition(T::IrAE11PorteroConBalon);
  } else {
    npc.Encolar(AnimClip::PorteroNoAtrapa, portero, -1, habilidadUsada);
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
  PorteroCampo* portero = g.porteroAChutar();
  JugadorCampo* portador = g.jugadorPosesion();
  if (g.porteroensuelo) npc_.Encolar(AnimClip::CloseUpPorteroPies, portero);
  npc_.Encolar(AnimClip::PorteroDespejaIntencion, portero);
  // The shooter pays for the clearance, as the game has always charged it.
  Cobrar(portador, GameLogic::GASTO_ENERGIA_ATAJAR);
  porteroDespeja = portero && portador &&
                   npc_.reglas().ConsigueAtajar(*portero, *portador, TiposAccion::PorteroDespejar);
}

Routine NPCPartido::E10PorteroDespeja::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PorteroCampo* portero = g.porteroAChutar();
  if (!porteroDespeja || !portero) {
    npc.Encolar(AnimClip::PorteroDespejaNo, portero);
    g.setPorteroensuelo(false);
    npc.SetTransition(T::IrAE16GolMarcado);
    co_await NextFrame{};
    co_return;
  }
  npc.Encolar(AnimClip::TransicionResolucion);
  npc.Encolar(AnimClip::PorteroDespejaSi, portero);
  g.setPorteroensuelo(true);
  co_await npc.EsperarAviso(AnimClip::PorteroDespejaSi);
  g.ResetAvisos();
  JugadorCampo* receptor = npc.reglas().CalculaJugadorMasCercano(*portero, false);
  if (!receptor) {
    // Nobody in the window: the nearest free outfield player of either team
    // picks the rebound up, so the ball is never left without a carrier.
    std::vector<JugadorCampo*> todos = g.jugadoresEquipoJugador;
    todos.insert(todos.end(), g.jugadoresEquipoCPU.begin(), g.jugadoresEquipoCPU.end());
    receptor = ReceptorDeReserva(portero, todos);
  }
  npc.DarBalon(receptor);
  npc.Encolar(AnimClip::RecibirPase, receptor);
  if (!npc.PitidoFinal()) {
    npc.Encolar(AnimClip::CorrerFrente, receptor);
    co_await npc.EsperarAviso(AnimClip::CorrerFrente);
  }
  npc.GuardaFinParte();
  if (!npc.PitidoFinal()) npc.SetTransition(T::IrAE1Corriendo);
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
  PorteroCampo* portero = g.porteroAChutar();
  if (portero) g.SetJugadorPosesion(portero);
  g.oponentesEnTrayectoriaPase.clear();
  JugadorCampo* portador = g.jugadorPosesion();
  npc_.Encolar(AnimClip::PorteroQuietoConPelota, portador);
  npc_.gui().RefreshDatosTarjetaJugador(portador);
  // The keeper's pass uses no power, and there is no action panel to go
  // back to: neither the power buttons of an earlier choice nor back are
  // offered.
  if (npc_.EquipoUsuarioConBalon() && g.controlManual) {
    npc_.gui().ShowBotonesEspeciales(false);
    npc_.gui().ShowBotonAtras(false);
  }
}

void NPCPartido::E11PorteroConBalon::LeaveState() {
  GameLogic& g = npc_.gl();
  g.latieneportero = false;
  g.tiempoParado = false;
  npc_.gui().ShowPanelComentarista();
  npc_.gui().ShowBotonAtras(true);
  npc_.GuardaFinParte();
}

Routine NPCPartido::E11PorteroConBalon::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PlayerController& pc = npc.pc();
  co_await npc.EsperarAviso(AnimClip::PorteroQuieto);
  g.ResetAvisos();
  JugadorCampo* portador = g.jugadorPosesion();
  g.CambiarAudioAtaqueDefensa(portador, true);
  g.tiempoParado = true;
  if (!npc.DecideLaCPU()) {
    g.SetEsperando(false);
    npc.gui().ShowPanelRadar();
    co_await npc.EsperarFlag("botonAccionesPulsado", [&pc] { return pc.botonAccionesPulsado(); });
    g.SetEsperando(true);
    pc.tipoAccion = TiposAccion::Pasar;
    npc.gui().ShowPanelPasar(TiposAccion::Pasar);
    npc.MarcarEspera("flag botonAccionPulsado");
    while (!pc.botonAccionPulsado()) {
      npc.gui().ConfiguraPanelPasar();
      co_await WaitSeconds{PERIODO_SONDEO};
    }
    npc.FinEspera();
  } else {
    g.SetEsperando(true);
    g.jugadorObjetivoPase = portador ? npc.reglas().CalculaJugadorMasCercano(*portador, true) : nullptr;
    co_await npc.Esperar("2 s con el balon", ESPERA_PORTERO_CPU);
  }
  portador = g.jugadorPosesion();
  if (!g.jugadorObjetivoPase && portador) {
    // Nobody ahead and free: the keeper rolls it to the nearest free
    // team-mate instead of passing to no one.
    g.jugadorObjetivoPase = ReceptorDeReserva(
        portador, portador->esDelUsuario() ? g.jugadoresEquipoJugador : g.jugadoresEquipoCPU);
  }
  npc.HabilitarCollidersCPU();
  g.oponentesEnTrayectoriaPase = npc.Trayectoria(portador, g.jugadorObjetivoPase);
  npc.Encolar(AnimClip::PasePortero, portador);
  if (!g.oponentesEnTrayectoriaPase.empty()) npc.Encolar(AnimClip::BalonViajando01);
  npc.SetTransition(T::IrAE3Pase);
  co_await NextFrame{};
}

}  // namespace cancha
