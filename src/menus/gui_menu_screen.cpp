// The main menu's widgets: the panels built once per scene, and the
// tournament list and map elements built from their templates.
#include <algorithm>

#include "menus/gui_menu_logic.h"
#include "platform/core/game_context.h"
#include "platform/ui/theme.h"
#include "menus/gui_menu_piezas.h"
#include "career/manager.h"
#include "menus/gui_menu_logic.h"
#include "menus/menu_decoraciones.h"
#include "platform/core/log.h"
#include "platform/ui/popup.h"
#include "platform/ui/ui_canvas.h"

namespace cancha {
namespace {

using namespace menu_piezas;

/// Backspace is the game's back key on a keyboard, next to Escape (which
/// the window already reports as the back key).
class TeclaVolver : public ui::Widget {
 public:
  explicit TeclaVolver(GUIMenuLogic& logic) : ui::Widget("TeclaVolver"), logic_(logic) {}
  void Tick(float, float) override {
    ui::UiSystem* s = system();
    const bool ahora = s && s->IsKeyDown(Key::Backspace);
    if (ahora && !antes_) logic_.BackKey();
    antes_ = ahora;
  }

 private:
  GUIMenuLogic& logic_;
  bool antes_ = false;
};

}  // namespace

void GUIMenuLogic::ConstruirPantalla() {
  auto& canvas = engine().CreateObject("UI Root").AddComponent<ui::UiCanvas>();
  ui_ = &canvas.ui();
  ui::Widget& root = canvas.root();
  NuevoPanel(root, "fondoMenu", {0, 0}, kPantalla, kFondo);
  ConstruirInicio(root);
  ConstruirTorneos(root);
  ConstruirMapa(root);
  ConstruirCreditos(root);
  ConstruirEvento(root);
  ConstruirMapaEvento(root);
  ConstruirOnline(root);
  ConstruirVentana(root);
  ConstruirVentanaEvento(root);
  ConstruirMensaje(root);
  // Above every panel and above the header's windows: a card opens over
  // the shop that gave it.
  constexpr int kDepthRecompensa = 950;
  tarjetaReward_.Construir(root, [this] { HideRewardCanvas(); }, kDepthRecompensa);
  rewardsToCanvas.vista = &tarjetaReward_;
  root.Add<TeclaVolver>(*this);
}

void GUIMenuLogic::ConstruirInicio(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnInicio");
  p.size = kPantalla;
  pnInicio = &p;
  NuevoLabel(p, "lbTituloInicio", {0, 230}, 64).SetKey("menu_titulo");
  lbTotales = &NuevoLabel(p, "lbTotales", {0, 170}, 26);
  NuevoSprite(p, "spPersonajeIzq", {-430, -40}, {260, 420});
  NuevoSprite(p, "spPersonajeDer", {430, -40}, {260, 420});
  NuevoBoton(p, this, "btTorneos", F::ShowTorneos, {0, 90}, {400, 96}, kNaranja, "torneos", 36);
  NuevoBoton(p, this, "btEvento", F::ShowWeeklyEvent, {0, -30}, {400, 80}, kAzul, "menu_evento");
  NuevoBoton(p, this, "btCreditos", F::ShowCredits, {0, -135}, {400, 70}, kGris, "menu_creditos");
  NuevoBoton(p, this, "btOnline", F::ShowEventos, {0, -220}, {400, 60}, kGris, "menu_online");
  btSonido = &NuevoBoton(p, this, "btSonido", F::TouchSound, {-560, -290}, {90, 90}, Color::White());
  auto& lbSonido = NuevoLabel(p, "lbSonido", {-500, -290}, 26, {200, 40});
  lbSonido.align = TextAlign::Left;
  lbSonido.pivot = {0.0f, 0.5f};
  lbSonido.SetKey("menu_sonido");
  NuevoBoton(p, this, "btSalir", F::quitApplication, {545, -290}, {170, 64}, kRojo, "menu_salir");
}

void GUIMenuLogic::ConstruirTorneos(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnTorneos");
  p.size = kPantalla;
  pnTorneos = &p;
  NuevoLabel(p, "lbTituloTorneos", {0, 265}, 44).SetKey("torneos");
  buttonBack = &NuevoBoton(p, this, "btVolverTorneos", F::ShowMenu, kBotonVolver, {170, 60}, kGris, "volver");
  auto grid = [&](const char* nombre, float y) -> ui::Grid& {
    auto& g = p.Add<ui::Grid>(nombre);
    g.localPosition = {-435, y};
    g.cellSize = {290, 220};
    g.maxPerLine = 4;
    return g;
  };
  gridTorneos1 = &grid("gridTorneos1", 110);
  gridTorneos2 = &grid("gridTorneos2", -130);
  p.SetActive(false);
}

void GUIMenuLogic::InicializarObjetos() {
  if (torneosInicializados || !gridTorneos1 || !gridTorneos2) return;
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  torneosInicializados = true;
  const ListaTorneos& torneos = m->torneos();
  ultimoTorneoActivo = static_cast<int>(
      std::count_if(torneos.begin(), torneos.end(), [](const Torneo& t) { return t.bloqueado == 0; }));
  int i = 0;
  for (const Torneo& t : torneos) {
    ui::Grid& g = i < 4 ? *gridTorneos1 : *gridTorneos2;
    ++i;
    auto& el = g.Add<MenuButton>(std::to_string(t.idTorneo), F::ShowMapa, this);
    el.size = {260, 190};
    el.SetSprite("Menu", std::string(SPRITE_TORNEO_PREFIJO) + std::to_string(t.idTorneo));
    el.color = Color::Rgb(255, 255, 255);  // the picture as drawn; locked ones are dimmed below
    auto& lb = NuevoLabel(el, "lbNombreTorneo", {0, -70}, 26, {250, 36});
    lb.SetText(t.nombre);
    auto& marca = NuevoSprite(el, "spMarcaTorneo", {0, 112}, {44, 44}, "gui_tournament_marker");
    auto& candado = NuevoSprite(el, "spCandado", {0, 15}, {80, 80}, "gui_tournament_lock");
    candado.SetActive(false);
    marca.SetActive(t.idTorneo == ultimoTorneoActivo);
    if (t.idTorneo == ultimoTorneoActivo) el.Pulse({1.08f, 1.08f}, 1.0f);
    if (t.bloqueado) {
      el.inputEnabled = false;
      el.color = COLOR_BLOQUEADO;
      // The shape goes grey; the name stays readable on it.
      lb.color = ui::theme::kTextoBloqueado;
      candado.SetActive(true);
    }
    FijarDepth(el, DEPTH_TORNEO);
    // The element's own pieces draw over its picture.
    for (const auto& c : el.children()) c->depth = DEPTH_TORNEO + 1;
  }
  gridTorneos1->Reposition();
  gridTorneos2->Reposition();
}

void GUIMenuLogic::ConstruirMapa(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnMapa");
  p.size = kPantalla;
  pnMapa = &p;
  lbTituloMapa = &NuevoLabel(p, "lbTituloMapa", {0, 265}, 44);
  NuevoBoton(p, this, "btVolverMapa", F::ShowTorneosBack, kBotonVolver, {170, 60}, kGris, "volver");
  auto& sv = p.Add<ui::ScrollView>("scrollMapa");
  sv.localPosition = {0, -20};
  sv.size = kVistaMapa;
  sv.movement = ui::ScrollView::Movement::Horizontal;
  sv.inputEnabled = true;
  scrollMapa = &sv;
  auto& g = sv.Add<ui::Widget>("gridMapa");
  // Anchored at its left edge; its width follows the path, so the scroll
  // view knows how far the content reaches.
  g.pivot = {0.0f, 0.5f};
  g.localPosition = {-kVistaMapa.x / 2 + kMargenMapa, 0};
  gridMapa = &g;
  p.SetActive(false);
}

void GUIMenuLogic::UpdatePartidos(int idTorneo, int ultimoPartidoActivo) {
  Manager* m = Game().FindPart<Manager>();
  if (!m || !gridMapa || !scrollMapa) return;
  gridMapa->DestroyChildren();
  m->InitializePartidosParaElTorneoActual();
  const ListaTorneos& torneos = m->torneos();
  ultimoTorneoActivo = static_cast<int>(
      std::count_if(torneos.begin(), torneos.end(), [](const Torneo& t) { return t.bloqueado == 0; }));
  const bool esUltimoTorneo = ultimoTorneoActivo == idTorneo;
  MenuButton* pulsante = nullptr;
  int i = 0;
  for (const Equipo& e : m->partidosDelActualTorneo) {
    const bool par = i % 2 == 0;
    // The two templates: the path runs zig-zag, even elements above.
    auto& el = gridMapa->Add<MenuButton>(NombreElementoMapa(e.idEquipo), F::ShowVentana, this);
    el.localPosition = {kElementoMapa.x / 2 + i * kPasoMapa, par ? kAlturaMapa : -kAlturaMapa};
    el.size = kElementoMapa;
    el.color = par ? kTarjeta : Color::Rgb(46, 70, 108);
    auto& lb = NuevoLabel(el, "lbPartido", {0, -65}, 24, {150, 34});
    lb.SetText(ui::LookupText("Match") + " " + std::to_string(i + 1));
    auto& escudo = NuevoSprite(el, "spEscudoRival", {0, 15}, {100, 100});
    escudo.SetSprite("Gestion", e.escudo);
    auto& marca = NuevoSprite(el, "spMarcaPartido", {0, 108}, {40, 40}, "gui_tournament_marker");
    const bool pulsa = esUltimoTorneo && e.idEquipo == ultimoPartidoActivo;
    marca.SetActive(pulsa);
    if (pulsa) {
      el.Pulse({1.1f, 1.1f}, 1.0f);
      pulsante = &el;
    }
    if (i >= 1 && !e.ganado) {
      el.interactable = false;
      el.inputEnabled = false;
      escudo.SetSprite("Menu", std::string(SPRITE_NIVEL_BLOQUEADO));
    }
    ++i;
  }
  gridMapa->size = {i > 0 ? kElementoMapa.x + (i - 1) * kPasoMapa : 0.0f, kVistaMapa.y};
  scrollMapa->ResetPosition();
  if (pulsante) {
    // Bring the element to be played next to the middle of the view; the
    // scroll view keeps the content inside its edges.
    scrollMapa->ScrollBy({-(gridMapa->localPosition.x + pulsante->localPosition.x), 0});
  }
}

void GUIMenuLogic::ConstruirVentana(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnVentana");
  p.size = kPantalla;
  pnVentana = &p;
  auto& v = NuevaVentanaModal(p, "bloqueoVentana", "ventanaPartido", {780, 480});
  NuevoLabel(v, "lbTituloVentana", {0, 200}, 36);
  NuevoSprite(v, "spEscudo", {-250, 110}, {110, 110});
  NuevoLabel(v, "lbNombreEquipo", {60, 110}, 38, {480, 50});
  NuevoLabel(v, "lbRecompensas", {0, 58}, 24).SetKey("menu_recompensas");

  // The rewards at stake, centred as a row of three (or two, when the
  // opponent gives no extra prize).
  ui::Widget& premios = v.Add<ui::Widget>("premios");
  premios.localPosition = {-132, -22};
  auto grupo = [&](const char* nombre, Vec2 pos) -> ui::Panel& {
    auto& g = NuevoPanel(premios, nombre, pos, {140, 150}, Color::Rgb(30, 48, 76), true);
    return g;
  };
  auto& extra = grupo("grupoExtra", {290, -24});
  NuevoSprite(extra, "spCuerpo", {0, -5}, {80, 90});
  NuevoSprite(extra, "spCara", {0, 35}, {62, 62});
  NuevoSprite(extra, "spExtra", {0, 10}, {90, 90});
  NuevoLabel(extra, "lbExtra", {0, -55}, 24, {130, 30});
  NuevoSprite(extra, "tickExtra", {52, 58}, {40, 40}, "Recompensa_tick");
  auto& poder = grupo("grupoPoder", {-26, -24});
  NuevoSprite(poder, "spPoder", {0, 10}, {90, 90});
  NuevoLabel(poder, "lbPoder", {0, -55}, 24, {130, 30});
  NuevoSprite(poder, "tickPoder", {52, 58}, {40, 40}, "Recompensa_tick");
  auto& monedas = grupo("grupoMonedas", {132, -24});
  NuevoSprite(monedas, "spMonedas", {0, 10}, {90, 90});
  NuevoLabel(monedas, "lbMonedas", {0, -55}, 24, {130, 30});
  NuevoSprite(monedas, "tickMonedas", {52, 58}, {40, 40}, "Recompensa_tick");

  NuevoBoton(v, this, "btCerrarVentana", F::HideVentana, {-140, -180}, {220, 64}, kGris, "cerrar");
  btPlayPanelVentana = &NuevoBoton(v, this, "btPlayPanelVentana", F::GoToMatch, {140, -180}, {220, 64}, kNaranja,
                                   "jugar", 32);
  FijarDepth(p, kDepthVentana);
  p.SetActive(false);
}

void GUIMenuLogic::ConstruirCreditos(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnCreditos");
  p.size = kPantalla;
  pnCreditos = &p;
  constexpr Vec2 kPosTarjeta{0, -20};
  constexpr Vec2 kTamTarjeta{760, 420};
  auto& tarjeta = NuevoPanel(p, "tarjetaCreditos", kPosTarjeta, kTamTarjeta, kTarjeta, true);
  // The names roll up through the card and come round again.
  auto& rollo = tarjeta.Add<ui::Widget>("rolloCreditos");
  float y = 0;
  for (int i = 1; i <= 6; ++i) {
    NuevoLabel(rollo, "lbCreditos" + std::to_string(i), {0, y}, i % 2 ? 24 : 30, {720, 40})
        .SetKey("menu_creditos_" + std::to_string(i));
    y -= i % 2 ? 40 : 70;
  }
  auto& scroll = rollo.AddBehaviour<AutoScroll>();
  scroll.scrollSpeed = 30.0f;
  // They open in full view, rise out of the top and come back from the bottom.
  scroll.inicioY = kTamTarjeta.y * 0.5f - 60.0f;
  scroll.vueltaY = -kTamTarjeta.y * 0.5f;
  scroll.alturaReinicio = kTamTarjeta.y * 0.5f - y;
  scroll.Reiniciar();
  autoScrollCreditos = &scroll;
  // The widget kit does not clip, so the screen's own colour covers the
  // lines above and below the card; the title and back go on top.
  const float arriba = kPosTarjeta.y + kTamTarjeta.y * 0.5f + 2.0f;
  const float abajo = kPosTarjeta.y - kTamTarjeta.y * 0.5f - 2.0f;
  const float alto = kPantalla.y * 0.5f;
  NuevoPanel(p, "tapaArribaCreditos", {0, (arriba + alto) * 0.5f}, {kPantalla.x, alto - arriba}, kFondo);
  NuevoPanel(p, "tapaAbajoCreditos", {0, (abajo - alto) * 0.5f}, {kPantalla.x, abajo + alto}, kFondo);
  NuevoLabel(p, "lbTituloCreditos", {0, 265}, 44).SetKey("menu_creditos");
  NuevoBoton(p, this, "btCerrarCreditos", F::HideCredits, kBotonVolver, {170, 60}, kGris, "volver");
  // The card slides up into place when the credits open.
  if (auto* bt = root.FindAs<MenuButton>("btCreditos")) {
    auto& anim = bt->AddBehaviour<AnimarMenu>();
    anim.panel = &tarjeta;
    anim.PosicionFinal = kPosTarjeta;
    anim.PosicionInicial = Vec2{kPosTarjeta.x, kPosTarjeta.y - kPantalla.y};
    auto clic = bt->onClick;
    bt->onClick = [clic, &anim](ui::Button& b) {
      if (clic) clic(b);
      anim.ButtonClick();
    };
  }
  p.SetActive(false);
}

void GUIMenuLogic::ConstruirMensaje(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnMensaje");
  p.size = kPantalla;
  pnMensaje = &p;
  auto& v = NuevaVentanaModal(p, "bloqueoMensaje", "ventanaMensaje", {820, 280});
  // Some messages name a file or a folder: they take more than one line.
  NuevoLabel(v, "lbMensaje", {0, 45}, 26, {780, 40}).wrap = true;
  auto& cerrar = v.Add<ui::Button>("btCerrarMensaje");
  cerrar.localPosition = {0, -80};
  cerrar.size = {200, 64};
  cerrar.color = kVerde;
  cerrar.onClick = [this](ui::Button&) { HideMensaje(); };
  NuevoLabel(cerrar, "lbCerrarMensaje", {0, 0}, 30, cerrar.size).SetKey("cerrar");
  NuevoBoton(v, this, "btSalirJuego", F::quitApplication, {120, -80}, {200, 64}, kRojo, "menu_salir")
      .SetActive(false);
  FijarDepth(p, kDepthVentana + 10);
  p.SetActive(false);
}

}  // namespace cancha
