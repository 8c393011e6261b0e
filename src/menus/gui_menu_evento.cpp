// The main menu's weekly event (event panel with the week's star player,
// the seven-day map, the match window of today's rival) and the online
// panel with the finished matches.
//
// The event's data comes from the remote manager (RemoteEvent). Asking
// for it never waits: the loading overlay covers the menu until the answer
// comes back, and comes down on a failure too, with "check_internet".

#include <algorithm>
#include <sstream>

#include "career/audio_manager.h"
#include "menus/gui_menu_logic.h"
#include "menus/gui_menu_piezas.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"
#include "platform/ui/popup.h"

namespace cancha {
namespace {

using namespace menu_piezas;

// These offsets are relative to premiosEvento, which itself sits at x -132 in the window. With the
// extra prize the three groups land at -158, 0 and 158 from the window's centre (-26 - 132, 132 -
// 132, 290 - 132). Without it, power and coins both move 88 to the right and stay 158 apart.
constexpr Vec2 kPoderConExtra{-26, -24};
constexpr Vec2 kMonedasConExtra{132, -24};
constexpr Vec2 kPoderSinExtra{62, -24};
constexpr Vec2 kMonedasSinExtra{220, -24};
constexpr std::string_view kEscudoEvento = "Escudo012_Roar";
constexpr std::string_view kTick = "Recompensa_tick";
// ConstruirOnline builds this many rows and MostrarPartidosFinalizadosUI looks them up by index,
// so both loops have to share the constant.
constexpr int kFilasOnline = 5;

// A dynamic_cast of a null pointer gives null, so the result of Find can be passed straight in. A
// missing widget and one of another type look the same to the caller.
ui::Sprite* ComoSprite(ui::Widget* w) { return dynamic_cast<ui::Sprite*>(w); }
ui::Label* ComoLabel(ui::Widget* w) { return dynamic_cast<ui::Label*>(w); }

// A missing root, a missing label or a widget that isn't a label is skipped without a word. A
// renamed label therefore shows up as text that stays unset, not as an error.
void Texto(ui::Widget* raiz, const char* nombre, const std::string& texto) {
  if (!raiz) return;
  if (ui::Label* l = ComoLabel(raiz->Find(nombre))) l->SetText(texto);
}

}  // namespace

// ------------------------------------------------------------ plumbing

RemoteEvent* GUIMenuLogic::Evento() const { return engine().context().FindPart<RemoteEvent>(); }

// Wraps an answer handler so that it can outlive the menu. The closure holds a weak reference to
// vida_ instead of a bare this: once vida_ has been released, lock() gives null and the late
// answer is dropped. Handlers get the menu as a parameter for the same reason, and should not
// capture this themselves.
std::function<void(bool)> GUIMenuLogic::MientrasViva(std::function<void(GUIMenuLogic&, bool)> fn) {
  std::weak_ptr<GUIMenuLogic*> vida = vida_;
  return [vida, fn = std::move(fn)](bool ok) {
    if (auto v = vida.lock()) fn(**v, ok);
  };
}

// The overlay belongs to the game manager, not to this menu. Without a manager or an overlay the
// call does nothing.
void GUIMenuLogic::MostrarCargando(bool visible) {
  Manager* m = Game().FindPart<Manager>();
  if (m && m->pnLoading) m->pnLoading->SetActive(visible);
}

// Runs alLlegar once the connection check and the settings request have both succeeded. On success
// the overlay is still up when alLlegar is called, so that method has to lower it once its panel
// is ready.
void GUIMenuLogic::ConAjustesFrescos(RemoteEvent& ev, void (GUIMenuLogic::*alLlegar)()) {
  MostrarCargando(true);
  // Connected first, then fresh settings; either failing ends with the
  // message and the overlay down, so the menu never stays covered.
  ev.ComprobarConexion(MientrasViva([alLlegar](GUIMenuLogic& g, bool conectado) {
    // The service is looked up again because this runs when the answer arrives, by which time the
    // ev of the outer call may no longer be there.
    RemoteEvent* e = g.Evento();
    if (!conectado || !e) {
      g.MostrarCargando(false);
      g.MostrarMensaje("check_internet");
      return;
    }
    // The second request needs its own MientrasViva: the menu may go away between the first answer
    // and this one.
    e->FetchConfig(g.MientrasViva([alLlegar](GUIMenuLogic& g2, bool ok) {
      if (!ok) {
        g2.MostrarCargando(false);
        g2.MostrarMensaje("check_internet");
        return;
      }
      (g2.*alLlegar)();
    }));
  }));
}

// ---------------------------------------------------------- event panel

void GUIMenuLogic::ShowPanelEvento() {
  // Without the service there is nothing to wait for, so the message appears without the overlay
  // ever going up.
  RemoteEvent* ev = Evento();
  if (!ev) {
    MostrarMensaje("check_internet");
    return;
  }
  ConAjustesFrescos(*ev, &GUIMenuLogic::ShowPanelEventoLoaded);
}

// Second half of ShowPanelEvento, run by ConAjustesFrescos with the new settings in place. The
// texts and the card are filled before the panel is switched on, and the overlay comes down last,
// so old contents are not seen.
void GUIMenuLogic::ShowPanelEventoLoaded() {
  RemoteEvent* ev = Evento();
  if (!ev || !pnEvento) return;
  Texto(pnEvento, "lbTituloEvento", ev->ajustes().eventName);
  if (ui::Label* l = ComoLabel(pnEvento->Find("lbDiaEvento"))) {
    // The clamp keeps the index inside the day table whatever the service answers: -1 gives the
    // first day and 7 gives the last.
    l->SetKey(std::string(DAY_KEYS[static_cast<size_t>(std::clamp(ev->GetWeekDay(), 0, DAYS_PER_WEEK - 1))]));
  }
  FillJugadorSemanal();
  tipoPanel = panelActual::esPanelEvento;
  HidePanelInicio();
  // The map may be what is on screen, since its back button and the back key both return through
  // this panel.
  HidePanelMapaEvento();
  pnEvento->SetActive(true);
  MostrarCargando(false);
}

void GUIMenuLogic::HidePanelEvento() {
  if (pnEvento) pnEvento->SetActive(false);
}

// Fills the card of the week's prize player from the record in the manager's player list. The card
// is looked up by name inside pnEvento, and its labels inside the card, so the names here must
// match those given in ConstruirEvento.
void GUIMenuLogic::FillJugadorSemanal() {
  RemoteEvent* ev = Evento();
  Manager* m = Game().FindPart<Manager>();
  ui::Widget* carta = pnEvento ? pnEvento->Find("cartaSemanal") : nullptr;
  if (!ev || !m || !carta) return;
  const std::string& cara = ev->ajustes().premioJugador;
  // Faces repeat across teams: the prize is the last record with that face,
  // the one the match's look-up by face hands over.
  const Jugador* j = nullptr;
  for (const Jugador& c : m->jugadores) {
    // An empty face in the settings matches nobody, not even a player whose own valorfoto is
    // empty. j then stays null and the card is hidden.
    if (!cara.empty() && c.valorfoto == cara) j = &c;
  }
  carta->SetActive(j != nullptr);
  if (!j) return;
  Texto(carta, "lbNombreSemanal", j->nombre);
  Texto(carta, "lbDefensaSemanal", std::to_string(j->valordefensa));
  Texto(carta, "lbVelocidadSemanal", std::to_string(j->valorvelocidad));
  Texto(carta, "lbRegateSemanal", std::to_string(j->valorregate));
  Texto(carta, "lbPaseSemanal", std::to_string(j->valorpase));
  Texto(carta, "lbDisparoSemanal", std::to_string(j->valordisparo));
  Texto(carta, "lbGlobalSemanal", std::to_string(j->valorglobal));
  Texto(carta, "lbPosicionSemanal", j->posicion);
  if (auto* s = ComoSprite(carta->Find("spCaraSemanal"))) s->SetSprite("Gestion", j->valorfoto + "_fron");
  if (auto* s = ComoSprite(carta->Find("spCuerpoSemanal"))) {
    s->SetSprite("Gestion", Manager::RetornarCuerpo(j->valorPiel, j->posicion));
  }
  if (auto* s = ComoSprite(carta->Find("spEstrellasSemanal"))) {
    // The zero is part of the sprite name, which suits one-digit values: 4 stars give
    // "gui_manage_card_base_stars_04".
    s->SetSprite("Gestion", "gui_manage_card_base_stars_0" + std::to_string(j->valorEstrellas));
  }
  if (auto* s = ComoSprite(carta->Find("spPosicionSemanal"))) {
    s->SetSprite("Gestion", "gui_manage_card_base_player_" + j->posicion);
  }
  int n = 0;
  // n runs alongside the ids, so idHabilidad1 goes to lbHabilidadSemanal1 and so on. Each label
  // ends in one of three ways: "-" for id 0, the translated name for a known ability, and blank
  // for an id the table does not hold. All three are written so that nothing remains from the
  // previous player.
  for (const int id : {j->idHabilidad1, j->idHabilidad2, j->idHabilidad3}) {
    ++n;
    std::string nombre;
    if (id != 0) {
      const auto it = m->habilidades().find(id);
      if (it != m->habilidades().end()) nombre = it->second.keyNombre;
    }
    if (ui::Label* l = ComoLabel(carta->Find("lbHabilidadSemanal" + std::to_string(n)))) {
      if (nombre.empty()) {
        l->SetText(id == 0 ? "-" : std::string());
      } else {
        l->SetKey(nombre);
      }
    }
  }
}

// Swaps the two sides of the card. The state is read once, before either side changes, so exactly
// one side is visible afterwards. Refilling the card does not reset it: the side last chosen is
// still showing when the panel is opened again.
void GUIMenuLogic::VoltearCartaFichaje(ui::Widget& carta) {
  ui::Widget* atributos = carta.Find("ladoAtributos");
  ui::Widget* poderes = carta.Find("ladoPoderes");
  if (!atributos || !poderes) return;
  const bool verPoderes = atributos->activeSelf();
  atributos->SetActive(!verPoderes);
  poderes->SetActive(verPoderes);
}

// ------------------------------------------------------------ event map

void GUIMenuLogic::ShowPanelMapaEvento() {
  RemoteEvent* ev = Evento();
  if (!ev) {
    MostrarMensaje("check_internet");
    return;
  }
  ConAjustesFrescos(*ev, &GUIMenuLogic::ShowPanelMapaEventoLoaded);
}

// Second half of ShowPanelMapaEvento. The seven elements are rebuilt before the map appears, so
// wins and the current day are up to date on each opening.
void GUIMenuLogic::ShowPanelMapaEventoLoaded() {
  RemoteEvent* ev = Evento();
  if (!ev || !pnMapaEvento) return;
  UpdatePartidosEvento();
  Texto(pnMapaEvento, "lbTituloMapaEvento", ev->ajustes().eventName);
  tipoPanel = panelActual::esPanelEventoMapa;
  pnMapaEvento->SetActive(true);
  HidePanelEvento();
  MostrarCargando(false);
}

void GUIMenuLogic::HidePanelMapaEvento() {
  if (pnMapaEvento) pnMapaEvento->SetActive(false);
}

// Rebuilds the map from nothing: one button per day, in one of three states (won, today's,
// locked), then scrolls to today's. It needs the grid and the scroll view that ConstruirMapaEvento
// leaves behind.
void GUIMenuLogic::UpdatePartidosEvento() {
  RemoteEvent* ev = Evento();
  Manager* m = Game().FindPart<Manager>();
  if (!ev || !gridMapaEvento || !scrollMapaEvento) return;
  // The old elements go first; otherwise every opening would add seven more on top of them.
  gridMapaEvento->DestroyChildren();
  const int hoy = ev->GetWeekDay();
  if (m) m->currentDayOfWeek = hoy;
  MenuButton* pulsante = nullptr;
  for (int d = 0; d < DAYS_PER_WEEK; ++d) {
    const bool par = d % 2 == 0;
    // equipos is indexed by day, so the settings must hold an entry for each of the seven days.
    const std::string& equipo = ev->ajustes().equipos[static_cast<size_t>(d)];
    auto& el = gridMapaEvento->Add<MenuButton>(equipo, F::ShowVentanaEvento, this);
    // The grid's pivot is on its left edge, so half an element's width puts day 0 flush with that
    // edge, and each later day lies one kPasoMapa further on. Even days sit at kAlturaMapa and odd
    // days at its negative, which makes the path zigzag.
    el.localPosition = {kElementoMapa.x / 2 + d * kPasoMapa, par ? kAlturaMapa : -kAlturaMapa};
    el.size = kElementoMapa;
    el.color = par ? kTarjeta : Color::Rgb(46, 70, 108);
    // Child 0 is the rival's name and child 1 the crest: the window reads them.
    auto& lb = NuevoLabel(el, "lbPartidoEvento", {0, -65}, 16, {146, 34});
    lb.SetText(equipo);
    auto& escudo = NuevoSprite(el, "spEscudoEvento", {0, 2}, {92, 92});
    auto& marca = NuevoSprite(el, "spMarcaEvento", {0, 108}, {40, 40}, "gui_tournament_marker");
    NuevoLabel(el, "lbDiaMapaEvento", {0, 65}, 18, {146, 28}).SetKey(std::string(DAY_KEYS[static_cast<size_t>(d)]));
    marca.SetActive(false);
    // The win is tested before the day, so today's match turns into a tick once it is won and
    // cannot be entered again. What is neither won nor today's is locked, which includes earlier
    // days that were missed.
    if (pref::PartidoEventoGanado(d)) {
      escudo.SetSprite("Menu", std::string(kTick));
      el.interactable = false;
      el.inputEnabled = false;
    } else if (d == hoy) {
      escudo.SetSprite("Gestion", std::string(kEscudoEvento));
      marca.SetActive(true);
      el.Pulse({1.1f, 1.1f}, 1.0f);
      // Stays null when today's match is already won, and the map then keeps its starting
      // position.
      pulsante = &el;
    } else {
      escudo.SetSprite("Menu", std::string(SPRITE_NIVEL_BLOQUEADO));
      el.interactable = false;
      el.inputEnabled = false;
    }
  }
  // The width runs from the left edge of the first element to the right edge of the last: one
  // element plus six steps, since seven elements have six gaps.
  gridMapaEvento->size = {kElementoMapa.x + (DAYS_PER_WEEK - 1) * kPasoMapa, kVistaMapa.y};
  scrollMapaEvento->ResetPosition();
  // The grid's position plus the element's gives its distance from the centre of the view, and
  // scrolling by the opposite amount brings it there: with the grid at -500 and the element at 700
  // it lies 200 to the right, so the scroll is -200. ResetPosition has to come first, because the
  // grid's position is part of the sum.
  if (pulsante) scrollMapaEvento->ScrollBy({-(gridMapaEvento->localPosition.x + pulsante->localPosition.x), 0});
}

// --------------------------------------------------------- event window

void GUIMenuLogic::ShowPanelVentanaEvento(const std::string& equipo, const std::string& escudo) {
  RemoteEvent* ev = Evento();
  Manager* m = Game().FindPart<Manager>();
  ui::Widget* v = pnVentanaEvento;
  if (!ev || !v) return;
  tipoPanel = panelActual::esPanelVentanaEvento;
  if (btPlayVentanaEvento) btPlayVentanaEvento->SetFunction(F::GoToMatchEvent);
  v->SetActive(true);
  if (ui::Widget* w = v->Find("ventanaEvento")) {
    if (auto* p = w->GetBehaviour<ui::Popup>()) p->Open();
  }
  const EventSettings& a = ev->ajustes();
  const PremiosEvento premios = ev->premiosDelDia();
  Texto(v, "lbTituloVentanaEvento", a.eventName);
  Texto(v, "lbNombreEquipoEvento", equipo);
  if (auto* s = ComoSprite(v->Find("spEscudoVentanaEvento"))) s->SetSprite("Gestion", escudo);
  // The same widgets serve every opening, so the ticks are cleared each time.
  for (const char* n : {"tickExtra", "tickPoder", "tickMonedas"}) {
    if (ui::Widget* w = v->Find(n)) w->SetActive(false);
  }
  ui::Widget* extra = v->Find("grupoExtra");
  auto* spCara = ComoSprite(v->Find("spCara"));
  auto* spCuerpo = ComoSprite(v->Find("spCuerpo"));
  auto* spExtra = ComoSprite(v->Find("spExtra"));
  auto* lbExtra = ComoLabel(v->Find("lbExtra"));
  if (!extra || !spCara || !spCuerpo || !spExtra || !lbExtra) return;
  const auto colocar = [v](bool conExtra) {
    if (ui::Widget* g = v->Find("grupoPoder")) g->localPosition = conExtra ? kPoderConExtra : kPoderSinExtra;
    if (ui::Widget* g = v->Find("grupoMonedas")) g->localPosition = conExtra ? kMonedasConExtra : kMonedasSinExtra;
  };
  const int hoy = ev->GetWeekDay();
  const Jugador* premio = nullptr;
  // The star player is offered on his own day alone. As in FillJugadorSemanal, the last record
  // with the face wins, so the window and the card show the same player.
  if (m && hoy == a.diaJugador && !a.premioJugador.empty()) {
    for (const Jugador& j : m->jugadores) {
      if (j.valorfoto == a.premioJugador) premio = &j;
    }
  }
  // Everything in the extra group is switched off and the two fixed prizes take their places
  // without it. The branches below then turn on just what they need, and if neither applies this
  // is the final layout.
  spExtra->SetActive(false);
  spCara->SetActive(false);
  spCuerpo->SetActive(false);
  lbExtra->SetActive(false);
  extra->SetActive(false);
  colocar(false);
  if (premio) {
    spCara->SetSprite("Gestion", premio->valorfoto + "_fron");
    spCuerpo->SetSprite("Gestion", Manager::RetornarCuerpo(premio->valorPiel, premio->posicion));
    spCara->SetActive(true);
    spCuerpo->SetActive(true);
    lbExtra->SetKey("nuevo");
    lbExtra->SetActive(true);
    extra->SetActive(true);
    colocar(true);
  } else if (hoy != a.diaJugador && premios.botellas > 0) {
    spExtra->SetSprite("Menu", std::string(SPRITE_BOTELLA_AZUL));
    spExtra->SetActive(true);
    lbExtra->SetText(std::to_string(premios.botellas));
    lbExtra->SetActive(true);
    extra->SetActive(true);
    colocar(true);
  }
  Texto(v, "lbPoder", std::to_string(premios.poder));
  if (auto* s = ComoSprite(v->Find("spPoder"))) s->SetSprite("Menu", "gui_shop_5000_energy");
  Texto(v, "lbMonedas", std::to_string(premios.monedas));
  if (auto* s = ComoSprite(v->Find("spMonedas"))) s->SetSprite("Menu", "gui_shop_2000_coins");
  if (m) {
    // Today's rival, as the match and its screens name him.
    Equipo rival;
    rival.nombre = equipo;
    rival.escudo = escudo;
    m->equipoActual = rival;
  }
}

// The map was left active below the window, so it is enough to hide the window and point tipoPanel
// back at the map. The back key then leads from there to the event panel.
void GUIMenuLogic::HidePanelVentanaEvento() {
  if (pnVentanaEvento) pnVentanaEvento->SetActive(false);
  tipoPanel = panelActual::esPanelEventoMapa;
}

// Draws the rival's squad from the manager's players, with the last unlocked tournament as a
// further input. It uses the manager's random generator, so each call is a new draw; EventMatch
// stores the result instead of asking twice.
std::vector<Jugador> GUIMenuLogic::ObtenerJugadoresEquipoEvento() {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return {};
  return SortearEquipoEvento(m->jugadores, LastUnlockedTournament(m->torneos()), m->randomGen);
}

// Leaves the match's flags and the rival's squad in the manager before asking for the scene, so
// that they are in place when the next screen starts. The rival's name and crest were already put
// there by ShowPanelVentanaEvento.
void GUIMenuLogic::EventMatch() {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  m->esEvento = true;
  m->esOnline = false;
  m->isPartidoGanado = false;
  m->jugadoresEvento = ObtenerJugadoresEquipoEvento();
  m->CargarEscena(Manager::SCENE_GESTION_EQUIPO);
}

// --------------------------------------------------------- online panel

void GUIMenuLogic::ShowOnline() {
  tipoPanel = panelActual::esOnline;
  HidePanelTorneos();
  HidePanelInicio();
  HidePanelEvento();
  HidePanelMapaEvento();
  if (pnOnline) pnOnline->SetActive(true);
  MostrarPartidosFinalizadosUI();
}

void GUIMenuLogic::HideOnline() {
  if (pnOnline) pnOnline->SetActive(false);
}

// Turns each stored line into a match: "2 1 Real Sur" becomes goals "2" and "1" and rival "Real
// Sur". A line with fewer than two parts is dropped. Splitting on white space means that several
// spaces in a row inside a name come back as one.
std::vector<PartidoFinalizado> GUIMenuLogic::CargarPartidosFinalizados() {
  std::vector<PartidoFinalizado> out;
  for (const std::string& e : pref::PartidosFinalizados()) {
    std::istringstream in(e);
    std::vector<std::string> partes;
    for (std::string p; in >> p;) partes.push_back(p);
    if (partes.size() < 2) continue;
    // The rival's name may hold spaces: it is the rest of the line. Two
    // parts alone leave it empty rather than reading past the end.
    std::string rival;
    for (size_t i = 2; i < partes.size(); ++i) rival += (i > 2 ? " " : "") + partes[i];
    out.emplace_back(partes[0], partes[1], rival);
  }
  return out;
}

void GUIMenuLogic::MostrarPartidosFinalizadosUI() {
  if (!pnOnline) return;
  const std::vector<PartidoFinalizado> partidos = CargarPartidosFinalizados();
  for (int i = 0; i < kFilasOnline; ++i) {
    ui::Widget* fila = pnOnline->Find("filaFinalizado" + std::to_string(i));
    if (!fila) continue;
    const bool hay = i < static_cast<int>(partidos.size());
    fila->SetActive(hay);
    if (!hay) continue;
    // The list is stored with the newest last and shown with the newest first: with three matches,
    // row 0 takes index 2 and row 2 takes index 0. The check on hay above keeps the subtraction
    // from going below zero.
    const PartidoFinalizado& p = partidos[partidos.size() - 1 - static_cast<size_t>(i)];
    Texto(fila, "lbRivalFinalizado", p.nombreRival);
    Texto(fila, "lbGolesFinalizado", p.golesJugador + " - " + p.golesRival);
  }
  if (ui::Widget* vacio = pnOnline->Find("lbSinPartidos")) vacio->SetActive(partidos.empty());
}

// ---------------------------------------------------------------- build

void GUIMenuLogic::ConstruirEvento(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnEvento");
  p.size = kPantalla;
  pnEvento = &p;
  NuevoLabel(p, "lbTituloEvento", {0, 265}, 44);
  NuevoLabel(p, "lbDiaEvento", {0, 215}, 28);
  NuevoBoton(p, this, "btVolverEvento", F::ShowMenu, kBotonVolver, {170, 60}, kGris, "volver");
  auto& info = NuevoBoton(p, this, "btInfoEvento", F::ShowInfoEvento, {545, 265}, {70, 60}, kAzul);
  NuevoLabel(info, "lbInfoBoton", {0, 0}, 34, info.size).SetText("?");

  // The week's star player, won on his day.
  auto& carta = NuevoPanel(p, "cartaSemanal", {-250, -30}, {340, 440}, kTarjeta, true);
  NuevoLabel(carta, "lbSemanal", {0, 195}, 22).SetKey("jugador_semanal");
  auto& atributos = carta.Add<ui::Widget>("ladoAtributos");
  NuevoSprite(atributos, "spCuerpoSemanal", {0, 40}, {150, 170});
  NuevoSprite(atributos, "spCaraSemanal", {0, 110}, {110, 110});
  NuevoSprite(atributos, "spEstrellasSemanal", {0, -60}, {150, 30});
  NuevoSprite(atributos, "spPosicionSemanal", {-130, 165}, {44, 44});
  NuevoLabel(atributos, "lbPosicionSemanal", {-130, 130}, 20, {80, 30});
  NuevoLabel(atributos, "lbGlobalSemanal", {130, 165}, 30, {80, 40});
  NuevoLabel(atributos, "lbNombreSemanal", {0, -92}, 26, {320, 36});
  const char* atributosNombres[] = {"Velocidad", "Defensa", "Pase", "Regate", "Disparo"};
  const char* claves[] = {"atributo_velocidad", "atributo_defensa", "atributo_pase", "atributo_regate",
                          "atributo_disparo"};
  // Three attributes go in the left column and two in the right: indices 0 to 2 at x -80 and y
  // -125, -153, -181, then 3 and 4 at x 80 and y -125, -153. The array entry also forms the
  // label's name, so "Regate" gives the "lbRegateSemanal" that the filling code looks for, and
  // claves must keep the same order.
  for (int i = 0; i < 5; ++i) {
    const float y = -125.0f - static_cast<float>(i % 3) * 28.0f;
    const float x = i < 3 ? -80.0f : 80.0f;
    auto& nombre = NuevoLabel(atributos, std::string("lbNombre") + atributosNombres[i], {x - 30, y}, 18, {110, 26});
    nombre.SetKey(claves[i]);
    NuevoLabel(atributos, std::string("lb") + atributosNombres[i] + "Semanal", {x + 45, y}, 20, {50, 26});
  }
  auto& poderes = carta.Add<ui::Widget>("ladoPoderes");
  NuevoLabel(poderes, "lbPoderesSemanal", {0, 120}, 24).SetKey("poderes");
  // Numbered from 1 to match the loop over the three ability ids in FillJugadorSemanal.
  for (int i = 1; i <= 3; ++i) {
    NuevoLabel(poderes, "lbHabilidadSemanal" + std::to_string(i), {0, 60.0f - i * 50.0f}, 22, {320, 34});
  }
  // The card starts on its attributes side. VoltearCartaFichaje relies on one side being on and
  // the other off.
  poderes.SetActive(false);
  // The button hangs from the card and not from either side, so it stays visible whichever side is
  // showing.
  auto& voltear = NuevoBoton(carta, this, "btVoltearCarta", F::VoltearCarta, {130, -195}, {60, 40}, kGris);
  NuevoLabel(voltear, "lbVoltear", {0, 0}, 24, voltear.size).SetText("<>");

  NuevoLabel(p, "lbInfoEvento", {250, 120}, 24, {520, 120}).SetKey("info_event");
  if (ui::Label* l = ComoLabel(p.Find("lbInfoEvento"))) l->wrap = true;
  NuevoBoton(p, this, "btMapaEvento", F::ShowWeeklyEventMap, {250, -60}, {360, 90}, kNaranja, "ver_mapa_evento", 32);
  p.SetActive(false);
}

void GUIMenuLogic::ConstruirMapaEvento(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnMapaEvento");
  p.size = kPantalla;
  pnMapaEvento = &p;
  NuevoLabel(p, "lbTituloMapaEvento", {0, 265}, 44);
  NuevoBoton(p, this, "btVolverMapaEvento", F::ShowWeeklyEvent, kBotonVolver, {170, 60}, kGris, "volver");
  auto& sv = p.Add<ui::ScrollView>("scrollMapaEvento");
  sv.localPosition = {0, -20};
  sv.size = kVistaMapa;
  sv.movement = ui::ScrollView::Movement::Horizontal;
  sv.inputEnabled = true;
  scrollMapaEvento = &sv;
  auto& g = sv.Add<ui::Widget>("gridMapaEvento");
  // With the pivot on the left edge, a position means where the grid begins, whatever its width.
  // UpdatePartidosEvento counts on this when it places the elements and sets the size.
  g.pivot = {0.0f, 0.5f};
  g.localPosition = {-kVistaMapa.x / 2 + kMargenMapa, 0};
  gridMapaEvento = &g;
  p.SetActive(false);
}

void GUIMenuLogic::ConstruirVentanaEvento(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnVentanaEvento");
  p.size = kPantalla;
  pnVentanaEvento = &p;
  auto& v = NuevaVentanaModal(p, "bloqueoVentanaEvento", "ventanaEvento", {780, 480});
  NuevoLabel(v, "lbTituloVentanaEvento", {0, 200}, 36);
  NuevoSprite(v, "spEscudoVentanaEvento", {-250, 110}, {110, 110});
  NuevoLabel(v, "lbNombreEquipoEvento", {60, 110}, 38, {480, 50});
  NuevoLabel(v, "lbRecompensasEvento", {0, 58}, 24).SetKey("menu_recompensas");
  ui::Widget& premios = v.Add<ui::Widget>("premiosEvento");
  // Shifts the origin of the three groups. The offsets at the top of the file are measured from
  // here, so moving this point moves all the prizes together.
  premios.localPosition = {-132, -22};
  auto grupo = [&](const char* nombre, Vec2 pos) -> ui::Panel& {
    return NuevoPanel(premios, nombre, pos, {140, 150}, Color::Rgb(30, 48, 76), true);
  };
  // The extra group has a fixed place, the rightmost. It holds both the player's face and body and
  // the bottle in the same space, and ShowPanelVentanaEvento turns on one or the other.
  auto& extra = grupo("grupoExtra", {290, -24});
  NuevoSprite(extra, "spCuerpo", {0, -5}, {80, 90});
  NuevoSprite(extra, "spCara", {0, 35}, {62, 62});
  NuevoSprite(extra, "spExtra", {0, 10}, {90, 90});
  NuevoLabel(extra, "lbExtra", {0, -55}, 24, {130, 30});
  NuevoSprite(extra, "tickExtra", {52, 58}, {40, 40}, std::string(kTick));
  auto& poder = grupo("grupoPoder", {-26, -24});
  NuevoSprite(poder, "spPoder", {0, 10}, {90, 90});
  NuevoLabel(poder, "lbPoder", {0, -55}, 24, {130, 30});
  NuevoSprite(poder, "tickPoder", {52, 58}, {40, 40}, std::string(kTick));
  auto& monedas = grupo("grupoMonedas", {132, -24});
  NuevoSprite(monedas, "spMonedas", {0, 10}, {90, 90});
  NuevoLabel(monedas, "lbMonedas", {0, -55}, 24, {130, 30});
  NuevoSprite(monedas, "tickMonedas", {52, 58}, {40, 40}, std::string(kTick));
  NuevoBoton(v, this, "btCerrarVentanaEvento", F::HideVentanaEvento, {-140, -180}, {220, 64}, kGris, "cerrar");
  btPlayVentanaEvento = &NuevoBoton(v, this, "btPlayVentanaEvento", F::GoToMatchEvent, {140, -180}, {220, 64},
                                    kNaranja, "jugar", 32);
  FijarDepth(p, kDepthVentana);
  p.SetActive(false);
}

void GUIMenuLogic::ConstruirOnline(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnOnline");
  p.size = kPantalla;
  pnOnline = &p;
  NuevoLabel(p, "lbTituloOnline", {0, 265}, 44).SetKey("menu_online");
  NuevoBoton(p, this, "btVolverOnline", F::ShowMenu, kBotonVolver, {170, 60}, kGris, "volver");
  NuevoLabel(p, "lbFinalizados", {0, 190}, 28).SetKey("partidos_finalizados");
  for (int i = 0; i < kFilasOnline; ++i) {
    auto& fila = NuevoPanel(p, "filaFinalizado" + std::to_string(i), {0, 120.0f - i * 70.0f}, {700, 60}, kTarjeta,
                            true);
    auto& rival = NuevoLabel(fila, "lbRivalFinalizado", {-320, 0}, 26, {460, 40});
    rival.align = TextAlign::Left;
    // With the pivot on the left, -320 is where the name begins: 30 in from the edge of a row 700
    // wide. Long and short names line up.
    rival.pivot = {0.0f, 0.5f};
    NuevoLabel(fila, "lbGolesFinalizado", {250, 0}, 30, {160, 40});
    fila.SetActive(false);
  }
  // Lies in the area the rows use, so it is shown just when the list is empty and all the rows are
  // off.
  NuevoLabel(p, "lbSinPartidos", {0, 40}, 26).SetKey("sin_partidos_finalizados");
  p.SetActive(false);
}

}  // namespace cancha
