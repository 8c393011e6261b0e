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
#include "match/reglas_accion.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"

namespace cancha {

namespace {
using T = TransitionPartido;
using S = StateIDPartido;

constexpr const char* SPRITE_TACKLER = "jugadorAmarillo";

/// A tackler still on the pitch.
bool Existe(const JugadorCampo* j) { return j && !j->isDestroyed(); }

TiposAccion EntradaOAguantar(TiposAccion a) {
  return a == TiposAccion::Entrada ? TiposAccion::Entrada : TiposAccion::Aguantar;
}

std::optional<Habilidad> SiAtributo(const std::optional<Habilidad>& h, std::string_view atributo) {
  if (h && h->atributo == atributo) return h;
  return std::nullopt;
}
}  // namespace

// ---------------------------------------------------------------------------
// E12 JugadorRecibeEntrada
// ---------------------------------------------------------------------------

NPCPartido::E12JugadorRecibeEntrada::E12JugadorRecibeEntrada(NPCPartido& npc)
    : FSMStatePartido(S::E12JugadorRecibeEntrada, npc) {}

void NPCPartido::E12JugadorRecibeEntrada::InitState() {
  GameLogic& g = npc_.gl();
  IAController& ia = npc_.ia();
  npc_.pc().tipoAccion = TiposAccion::Regatear;
  npc_.gui().ShowBotonAcciones(false);
  npc_.gui().ShowBotonAccionesRapidas(false);
  g.tiempoParado = true;
  g.SetEsperando(true);
  if (JugadorCampo* portador = g.jugadorPosesion()) {
    // A copy: the choices below must not see the list change under them.
    const std::vector<JugadorCampo*> lista = portador->listaJugadoresQueEntran.items();
    for (JugadorCampo* t : lista) {
      if (!Existe(t)) continue;  // gone since the tackle was detected: skipped
      t->sprite = SPRITE_TACKLER;
      const TiposAccion a = ia.EligeAguantarOEntrar(*t);
      g.oponentesQueEntran.push_back({t, EntradaOAguantar(a), ia.habilidadUsada});
    }
  }
  g.jugadorObjetivoPase = nullptr;
  ia.accion = TiposAccion::Entrada;
}

void NPCPartido::E12JugadorRecibeEntrada::LeaveState() {
  npc_.gui().ShowPanelComentarista();
  npc_.gl().tiempoParado = false;
  npc_.GuardaFinParte();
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

void NPCPartido::E13OponenteRecibeEntrada::InitState() {
  GameLogic& g = npc_.gl();
  IAController& ia = npc_.ia();
  JugadorCampo* portador = g.jugadorPosesion();
  if (g.controlManual && portador) {
    const int n = portador->listaJugadoresQueEntran.Count();
    npc_.Encolar(AnimClip::EsperandoEntranAtacantes, portador, n);
    npc_.Encolar(AnimClip::EsperandoAtacantesQuietos, portador, n);
    npc_.gui().ShowPanelAcciones(ModoPanelAcciones::EntradaDefensa);
  }
  g.SetEsperando(true);
  g.tiempoParado = true;
  if (!portador) return;
  // What the CPU carrier will do if he survives the duel.
  const TiposAccion a = ia.EligeChutarPasarORegatear(*portador);
  if (a == TiposAccion::Pasar) g.jugadorObjetivoPase = npc_.reglas().CalculaJugadorMasCercano(*portador, true);
  ia.accion = a;
}

void NPCPartido::E13OponenteRecibeEntrada::LeaveState() {
  npc_.gl().tiempoParado = false;
  npc_.GuardaFinParte();
}

Routine NPCPartido::E13OponenteRecibeEntrada::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  PlayerController& pc = npc.pc();
  JugadorCampo* portador = g.jugadorPosesion();
  if (!portador || portador->listaJugadoresQueEntran.empty()) {
    g.NotificaJugadoresContinuar();
    npc.SetTransition(T::IrAE1Corriendo);
    co_await NextFrame{};
    co_return;
  }
  ListaJugadoresCercanos& lista = portador->listaJugadoresQueEntran;
  if (g.controlManual) {
    // The list may change while the user decides: its current size bounds i.
    for (int i = 0; i < lista.Count(); ++i) {
      JugadorCampo* j = lista[i];
      if (!Existe(j)) continue;
      j->sprite = SPRITE_TACKLER;
      npc.gui().RefreshDatosTarjetaJugador(j);
      // The powers offered belong to this tackler: none until he chooses.
      npc.gui().ShowBotonesEspeciales(false);
      GameObject* marca = nullptr;
      if (g.aniManager && static_cast<size_t>(i) < g.aniManager->defensasEntrada.size()) {
        marca = g.aniManager->defensasEntrada[static_cast<size_t>(i)];
      }
      npc.MarcarEspera("flag botonAccionPulsado (tackler " + std::to_string(i) + ")");
      while (!pc.botonAccionPulsado()) {
        if (marca) marca->SetActive(!marca->activeSelf());
        co_await WaitSeconds{PERIODO_PARPADEO};
      }
      npc.FinEspera();
      if (marca) marca->SetActive(true);
      g.oponentesQueEntran.push_back({j, EntradaOAguantar(pc.tipoAccion), pc.habilidadUsada});
    }
  } else {
    const std::vector<JugadorCampo*> copia = lista.items();
    for (JugadorCampo* j : copia) {
      if (!Existe(j)) continue;
      j->sprite = SPRITE_TACKLER;
      // The user's side tackles with the user controller's power slot, as
      // the game always has, even when the CPU chose for it.
      const TiposAccion a = npc.ia().EligeAguantarOEntrar(*j);
      g.oponentesQueEntran.push_back({j, EntradaOAguantar(a), pc.habilidadUsada});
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
  const TacklerChoice& primero = g.oponentesQueEntran.front();
  g.oponenteActual = primero.jugador;
  g.accionActual = primero.accion;
  habilidadJugadorQueEntra = primero.habilidad;
  habilidadJugadorEntrado = (g.oponenteActual && g.oponenteActual->esDelUsuario())
                                ? habilidadJugadorQueEntra
                                : ia.habilidadUsada;
  JugadorCampo* portador = g.jugadorPosesion();
  if (portador && portador->tieneHabilidadesDelTipo(TiposAccion::Regatear) &&
      portador->datos->valorenergiaactual > 50 && Game().random().Range(0, 101) > 50) {
    const std::vector<Habilidad> regates = portador->datos->GetHabilidadesDelTipo(TiposAccion::Regatear);
    if (!regates.empty()) {
      habilidadJugadorEntrado = regates.front();
      pc.habilidadUsada = regates.front();
    }
  }
  if (!npc_.EquipoUsuarioConBalon()) pc.habilidadUsada = habilidadJugadorEntrado;
}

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
  JugadorCampo* portador = g.jugadorPosesion();
  if (!portador) {
    co_await NextFrame{};
    co_return;
  }
  // The carrier has beaten every tackler: his action ends the duel.
  const bool usuario = npc.EquipoUsuarioConBalon();
  TiposAccion accion = TiposAccion::Ninguna;
  if (g.controlManual) {
    if (usuario) {
      accion = pc.tipoAccion;
    } else {
      accion = ia.accion == TiposAccion::Ninguna ? TiposAccion::Regatear : ia.accion;
    }
  } else if (usuario) {
    accion = ia.EligeChutarPasarORegatear(*portador);
  } else {
    ia.EligeChutarPasarORegatear(*portador);  // renews the CPU's power only
    accion = ia.accion;
  }
  {
    const std::vector<JugadorCampo*> lista = portador->listaJugadoresQueEntran.items();
    for (JugadorCampo* j : lista) {
      if (Existe(j) && !j->esperandoIndividualmente) Congelar(j);
    }
  }
  // The carrier pays with the duel's power whatever the clip shows.
  const std::optional<Habilidad> cobro = habilidadJugadorEntrado;
  if (accion == TiposAccion::Pasar && g.jugadorObjetivoPase) {
    Cobrar(portador, GameLogic::GASTO_ENERGIA_PASE_NORMAL, cobro);
    npc.Encolar(AnimClip::PaseLargo, portador, -1, pc.habilidadUsada);
    g.oponentesEnTrayectoriaPase = npc.Trayectoria(portador, g.jugadorObjetivoPase);
    if (!g.oponentesEnTrayectoriaPase.empty()) npc.Encolar(AnimClip::BalonViajando01);
    npc.SetTransition(T::IrAE3Pase);
  } else if (accion == TiposAccion::Chutar) {
    const std::optional<Habilidad> h = pc.habilidadUsada;
    Cobrar(portador, GameLogic::GASTO_ENERGIA_CHUTAR_NORMAL, cobro);
    npc.Encolar(AnimClip::ChutarFrente, portador, -1, h);
    npc.Encolar(AnimClip::ChutePie, portador, -1, h);
    npc.Encolar(AnimClip::DisparoDespues, portador);
    g.oponentesEnTrayectoriaPase = npc.Trayectoria(portador, g.porteroAChutar());
    npc.SetTransition(T::IrAE4Chut);
  } else if (accion == TiposAccion::Regatear || accion == TiposAccion::Pasar ||
             (!g.controlManual && accion == TiposAccion::Ninguna)) {
    Cobrar(portador, GameLogic::GASTO_ENERGIA_REGATE, cobro);
    npc.Encolar(AnimClip::CorrerFrente, portador);
    co_await npc.EsperarAviso(AnimClip::CorrerFrente);
    npc.SetTransition(T::IrAE1Corriendo);
  }
  // Any other action: no transition; the routine runs again next cycle.
  g.SetJugadorPosesion(portador);
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E15 ResolverEntrada
// ---------------------------------------------------------------------------

NPCPartido::E15ResolverEntrada::E15ResolverEntrada(NPCPartido& npc)
    : FSMStatePartido(S::E15ResolverEntrada, npc) {}

void NPCPartido::E15ResolverEntrada::InitState() {
  GameLogic& g = npc_.gl();
  tipoAccion = g.accionActual;
  JugadorCampo* op = g.oponenteActual;
  JugadorCampo* portador = g.jugadorPosesion();
  if (!Existe(op) || !portador) {
    // A tackler who has left the pitch is skipped: the carrier goes on.
    exitoRival = false;
    return;
  }
  // The tackler's side.
  const std::optional<Habilidad> hLado =
      npc_.EquipoUsuarioConBalon() ? npc_.ia().habilidadUsada : npc_.pc().habilidadUsada;
  if (tipoAccion == TiposAccion::Entrada) {
    const std::optional<Habilidad> h = SiAtributo(hLado, Habilidad::ATRIBUTO_HABILIDAD_ENTRAR);
    npc_.Encolar(AnimClip::EntradaSueloIntencion, op, -1, h);
    Cobrar(op, GameLogic::GASTO_ENERGIA_ENTRAR);
    exitoRival = npc_.reglas().ResolverRegateVsEntrada(*portador, *op);
  } else {
    npc_.Encolar(AnimClip::Aguantar, op);
    exitoRival = npc_.reglas().ResolverRegateVsAguantar(*portador, *op);
  }
}

Routine NPCPartido::E15ResolverEntrada::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  JugadorCampo* op = g.oponenteActual;
  JugadorCampo* portador = g.jugadorPosesion();
  if (!Existe(op) || !portador) {
    npc.SetTransition(T::IrAE14CalcularEntrada);
    co_await NextFrame{};
    co_return;
  }
  if (!exitoRival) {
    const std::optional<Habilidad> hLado =
        npc.EquipoUsuarioConBalon() ? npc.pc().habilidadUsada : npc.ia().habilidadUsada;
    npc.Encolar(AnimClip::Regatear, portador, -1, SiAtributo(hLado, Habilidad::ATRIBUTO_HABILIDAD_REGATEAR));
    portador->corriendo = true;
    Congelar(op);
    npc.SetTransition(T::IrAE14CalcularEntrada);
    co_await NextFrame{};
    co_return;
  }
  npc.gui().ShowPanelComentarista();
  // Notices are cleared before the clip whose notice we await is queued: a
  // transition clip that starts at once must not lose its notice.
  g.ResetAvisos();
  npc.Encolar(AnimClip::TransicionResolucion);
  Congelar(portador);
  co_await npc.EsperarAviso(AnimClip::TransicionResolucion);
  if (tipoAccion == TiposAccion::Entrada) {
    npc.Encolar(AnimClip::EntradaSueloResolucion, op);
    co_await npc.EsperarAviso(AnimClip::EntradaSueloResolucion);
  }
  g.ResetAvisos();
  npc.DarBalon(op);
  npc.Encolar(AnimClip::CorrerFrente, op);
  co_await npc.EsperarAviso(AnimClip::CorrerFrente);
  g.oponentesQueEntran.clear();  // the remaining tacklers are dropped
  npc.SetTransition(T::IrAE1Corriendo);
  co_await NextFrame{};
}

// ---------------------------------------------------------------------------
// E16 Gol
// ---------------------------------------------------------------------------

NPCPartido::E16Gol::E16Gol(NPCPartido& npc) : FSMStatePartido(S::E16Gol, npc) {}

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
  npc_.Encolar(clip, g.jugadorPosesion());
  esGolJugador = npc_.EquipoUsuarioConBalon();
}

void NPCPartido::E16Gol::LeaveState() { npc_.gui().ShowPanelComentarista(); }

Routine NPCPartido::E16Gol::Reason(NPCPartido& npc) {
  GameLogic& g = npc.gl();
  g.ResetAvisos();
  if (esGolJugador) {
    if (g.config.actualizarEstadisticas) g.config.actualizarEstadisticas("golesMarcados");
    npc.Encolar(AnimClip::MarcarGol);
    co_await npc.EsperarAviso(AnimClip::MarcarGol);
    g.golesJugador += 1;
  } else {
    npc.Encolar(AnimClip::MeMarcan);
    co_await npc.EsperarAviso(AnimClip::MeMarcan);
    g.golesCPU += 1;
  }
  g.ResetAvisos();
  g.ActualizarMarcador();
  // The conceding side kicks off with its number 11.
  const std::vector<JugadorCampo*>& conceden = esGolJugador ? g.jugadoresEquipoCPU : g.jugadoresEquipoJugador;
  if (JugadorCampo* sacador = GameLogic::BuscaPorNumero(conceden, 11)) g.SetJugadorPosesion(sacador);
  g.ReposicionaJugadores();
  npc.GuardaFinParte();
  npc.SetTransition(T::IrAE0Reposicionar);
  co_await NextFrame{};
}

}  // namespace cancha
