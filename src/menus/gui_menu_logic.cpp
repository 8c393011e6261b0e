#include "menus/gui_menu_logic.h"

#include <charconv>

#include "career/audio_manager.h"
#include "career/game_store.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "career/startup_notices.h"
#include "menus/menu_decoraciones.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/popup.h"
#include "platform/ui/ui_canvas.h"

namespace cancha {
namespace {

// Where the match window's reward groups sit: the spot of the extra prize
// is taken only when there is one.
constexpr Vec2 kPoderConExtra{-26, -24};
constexpr Vec2 kMonedasConExtra{132, -24};
constexpr Vec2 kPoderSinExtra{62, -24};
constexpr Vec2 kMonedasSinExtra{220, -24};

ui::Sprite* ComoSprite(ui::Widget* w) { return dynamic_cast<ui::Sprite*>(w); }

std::string SpritePoder(std::string_view dificultad) {
  if (dificultad == "dificultadmedia") return "gui_shop_500_energy";
  if (dificultad == "dificultaddificil") return "gui_shop_5000_energy";
  return "gui_shop_125_energy";
}

std::string SpriteMonedas(std::string_view dificultad) {
  if (dificultad == "dificultadmedia") return "gui_shop_1200_coins";
  if (dificultad == "dificultaddificil") return "gui_shop_2000_coins";
  return "gui_shop_15_coins";
}

}  // namespace

ui::UiSystem& GUIMenuLogic::ui() { return *ui_; }

void GUIMenuLogic::Awake() {
  Game().Use(this);
  ConstruirPantalla();
  AplicarSonidoInicial();
  backListener_ = ui_->AddBackListener([this] { return BackKey(); });
}

void GUIMenuLogic::OnDestroy() {
  Game().StopUsing(this);
}

void GUIMenuLogic::Start() {
  if (AudioManager* audio = Game().FindPart<AudioManager>()) audio->PlayMusic(AudioManager::AUDIO_MAIN_MENU);
  Manager* m = Game().FindPart<Manager>();
  RandomSource& rng = m ? m->randomGen : Game().random();
  if (auto* s = ComoSprite(ui_->root().Find("spPersonajeIzq"))) {
    s->SetSprite("Menu", std::string(SPRITE_PERSONAJE_IZQ) + std::to_string(rng.Range(1, 3)));
  }
  if (auto* s = ComoSprite(ui_->root().Find("spPersonajeDer"))) {
    s->SetSprite("Menu", std::string(SPRITE_PERSONAJE_DER) + std::to_string(rng.Range(1, 3)));
  }
  // A panel the game manager opened on arrival (the list or a map) keeps
  // the back key in step with what is on screen.
  if (!backFromGestion && tipoPanel == panelActual::nothing) tipoPanel = panelActual::esPanelMenu;
  backFromGestion = false;
  if (pnInicio && pnInicio->activeSelf()) ShowPanelInicio();  // fills the totals
  // What start-up found (a damaged saved game kept aside, ...) is said here,
  // the first time the player sees the game.
  MostrarAvisoPendiente();
}

HeaderWindows* GUIMenuLogic::Header() const {
  GameObject* o = engine().Find(HeaderWindows::GAME_OBJECT_NAME);
  return o ? o->GetComponent<HeaderWindows>() : nullptr;
}

// ------------------------------------------------------------------ sound

void GUIMenuLogic::MostrarSonido(bool activo) {
  if (AudioManager* a = Game().FindPart<AudioManager>()) {
    const float v = activo ? 1.0f : 0.0f;
    a->SetVolumes(v, v);
  }
  if (btSonido) btSonido->SetSprite("Menu", std::string(activo ? SPRITE_SONIDO_ON : SPRITE_SONIDO_OFF));
}

void GUIMenuLogic::AplicarSonidoInicial() {
  if (Game().prefs().HasKey(pref::SONIDO)) {
    MostrarSonido(pref::Sonido());
  } else {
    if (btSonido) btSonido->SetSprite("Menu", std::string(SPRITE_SONIDO_ON));
    pref::SetSonido(true);
  }
}

void GUIMenuLogic::TouchSound() {
  if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlaySound(AudioManager::CLIP_CANCELAR);
  const bool activo = pref::Sonido();
  MostrarSonido(!activo);
  pref::SetSonido(!activo);
}

// ------------------------------------------------------------ start panel

void GUIMenuLogic::ShowPanelInicio() {
  if (!pnInicio) return;
  pnInicio->SetActive(true);
  Manager* m = Game().FindPart<Manager>();
  // The header shows the totals with their icons; the line is for a scene
  // without one.
  if (lbTotales) lbTotales->SetActive(!Header());
  if (lbTotales && m && !Header()) {
    lbTotales->SetText(ui::LookupText("totales", {std::to_string(m->objetoplayer().monedas),
                                                  std::to_string(m->objetoplayer().poder)}));
  }
}

void GUIMenuLogic::HidePanelInicio() {
  if (pnInicio) pnInicio->SetActive(false);
}

void GUIMenuLogic::ShowMenu() {
  HidePanelTorneos();
  HidePanelMapa();
  HidePanelEvento();
  HidePanelMapaEvento();
  HideOnline();
  ShowPanelInicio();
  tipoPanel = panelActual::esPanelMenu;
}


void GUIMenuLogic::ShowCredits() {
  if (pnCreditos) pnCreditos->SetActive(true);
  if (autoScrollCreditos) autoScrollCreditos->Reiniciar();
  HidePanelInicio();
  tipoPanel = panelActual::esCreditos;
}

void GUIMenuLogic::HideCredits() {
  if (pnCreditos) pnCreditos->SetActive(false);
  ShowPanelInicio();
  tipoPanel = panelActual::esPanelMenu;
}


void GUIMenuLogic::QuitApplication() { engine().RequestQuit(); }

void GUIMenuLogic::GuardarPartidosFinalizados(const PartidoFinalizado& partido) {
  // Newest last; the oldest falls off once five are kept.
  std::vector<std::string> llenas;
  for (const std::string& e : pref::PartidosFinalizados()) {
    if (!e.empty()) llenas.push_back(e);
  }
  while (static_cast<int>(llenas.size()) > pref::PARTIDOS_FINALIZADOS_GUARDADOS - 1) {
    llenas.erase(llenas.begin());
  }
  llenas.push_back(partido.golesJugador + " " + partido.golesRival + " " + partido.nombreRival);
  pref::SetPartidosFinalizados(llenas);
}

// -------------------------------------------------------------- messages

void GUIMenuLogic::MostrarMensaje(std::string_view key) {
  if (HeaderWindows* h = Header()) {
    h->MostrarVentanaMensaje(key);
    return;
  }
  MostrarMensaje(key, {});
}

void GUIMenuLogic::MostrarMensaje(std::string_view key, std::vector<std::string> parametros) {
  if (!pnMensaje) return;
  if (auto* lb = dynamic_cast<ui::Label*>(pnMensaje->Find("lbMensaje"))) {
    lb->SetKey(std::string(key), std::move(parametros));
  }
  // Asking to quit offers the quit itself next to closing the window.
  const bool salir = key == "salir_juego";
  if (ui::Widget* bt = pnMensaje->Find("btSalirJuego")) bt->SetActive(salir);
  if (ui::Widget* bt = pnMensaje->Find("btCerrarMensaje")) bt->localPosition = {salir ? -120.0f : 0.0f, -80};
  pnMensaje->SetActive(true);
  if (ui::Widget* w = pnMensaje->Find("ventanaMensaje")) {
    if (auto* p = w->GetBehaviour<ui::Popup>()) p->Open();
  }
}

void GUIMenuLogic::HideMensaje() {
  // The header's window serves the menu's messages when the scene has one.
  if (HeaderWindows* h = Header()) h->CerrarVentanaMensaje();
  if (pnMensaje) pnMensaje->SetActive(false);
  MostrarAvisoPendiente();
}

bool GUIMenuLogic::MostrarAvisoPendiente() {
  PendingNotices* avisos = engine().context().FindPart<PendingNotices>();
  if (!avisos || avisos->cola.empty()) return false;
  const StartupNotice aviso = avisos->cola.front();
  avisos->cola.pop_front();
  MostrarMensaje(aviso.clave, aviso.parametros);
  return true;
}

void GUIMenuLogic::ShowRewardCanvas() { rewardsToCanvas.ShowRewardCanvas(); }

void GUIMenuLogic::HideRewardCanvas() { rewardsToCanvas.HideRewardCanvas(); }

bool GUIMenuLogic::mensajeAbierto() const {
  const HeaderWindows* h = Header();
  return (h && h->VentanaMensajeAbierta()) || (pnMensaje && pnMensaje->activeSelf());
}

// ------------------------------------------------------- tournament list

void GUIMenuLogic::ShowPanelTorneos() {
  HidePanelMapa();
  HidePanelInicio();
  InicializarObjetos();
  tipoPanel = panelActual::esPanelTorneo;
  if (pnTorneos) pnTorneos->SetActive(true);
}

void GUIMenuLogic::HidePanelTorneos() {
  if (pnTorneos) pnTorneos->SetActive(false);
}

// ------------------------------------------------------------------- map

void GUIMenuLogic::HidePanelMapa() {
  if (pnMapa) pnMapa->SetActive(false);
}

void GUIMenuLogic::ShowPanelMapa(int idTorneo, bool vieneDeGestion) {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  if (m->objetoFinPartido.idTorneoActual < idTorneo) m->objetoFinPartido.idTorneoActual = idTorneo;
  backFromGestion = vieneDeGestion;
  tipoPanel = panelActual::esPanelMapa;
  HidePanelTorneos();
  HidePanelInicio();
  if (pnMapa) pnMapa->SetActive(true);
  UpdateTorneoActual(idTorneo);
  m->InitializePartidosParaElTorneoActual();
  UpdatePartidos(idTorneo, CalcularFrontera(m->partidosDelActualTorneo));
}

void GUIMenuLogic::UpdateTorneoActual(int idTorneo) {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  m->actualIdTorneo = idTorneo;
  if (!lbTituloMapa) return;
  lbTituloMapa->SetText({});
  for (const Torneo& t : m->torneos()) {
    if (t.idTorneo == idTorneo) lbTituloMapa->SetText(t.nombre);
  }
}

void GUIMenuLogic::UpdatePartidoActual(int idEquipo) {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  for (const Equipo& e : m->partidosDelActualTorneo) {
    if (e.idEquipo == idEquipo) m->partidoActualDelTorneo = e;
  }
}

int GUIMenuLogic::CalcularFrontera(const ListaEquipos& partidos) {
  int ultimoAbierto = 0;
  for (const Equipo& e : partidos) {
    if (e.ganado) {
      ultimoAbierto = e.idEquipo;
      continue;
    }
    const int anterior = e.idEquipo - 1;
    return anterior == 0 ? ultimoAbierto : anterior;
  }
  return ultimoAbierto;
}

std::string GUIMenuLogic::NombreElementoMapa(int idEquipo) {
  std::string s = std::to_string(idEquipo);
  if (idEquipo >= 1 && idEquipo <= 9) s = "0" + s;
  return s;
}

// ---------------------------------------------------------- match window

void GUIMenuLogic::ColocarGruposRecompensa(bool conExtra) {
  if (!pnVentana) return;
  if (ui::Widget* g = pnVentana->Find("grupoPoder")) g->localPosition = conExtra ? kPoderConExtra : kPoderSinExtra;
  if (ui::Widget* g = pnVentana->Find("grupoMonedas")) {
    g->localPosition = conExtra ? kMonedasConExtra : kMonedasSinExtra;
  }
}

void GUIMenuLogic::MostrarRecompensaExtra(const Equipo& e) {
  ui::Widget* grupoExtra = pnVentana->Find("grupoExtra");
  auto* spCara = ComoSprite(pnVentana->Find("spCara"));
  auto* spCuerpo = ComoSprite(pnVentana->Find("spCuerpo"));
  auto* spExtra = ComoSprite(pnVentana->Find("spExtra"));
  auto* lbExtra = dynamic_cast<ui::Label*>(pnVentana->Find("lbExtra"));
  if (!grupoExtra || !spCara || !spCuerpo || !spExtra || !lbExtra) return;

  int idJugador = 0;
  const auto [p, ec] = std::from_chars(e.premio.data(), e.premio.data() + e.premio.size(), idJugador);
  const bool esJugador =
      ec == std::errc() && p == e.premio.data() + e.premio.size() && idJugador > 0;
  Manager* m = Game().FindPart<Manager>();
  const Jugador* jug = esJugador && m ? m->RecuperarJugadorActual(idJugador) : nullptr;
  if (jug) {
    spCara->SetSprite("Gestion", jug->valorfoto + "_fron");
    spCuerpo->SetSprite("Gestion", Manager::RetornarCuerpo(jug->valorPiel, jug->posicion));
    spCara->SetActive(true);
    spCuerpo->SetActive(true);
    lbExtra->SetKey("nuevo");
    lbExtra->SetActive(true);
    ColocarGruposRecompensa(true);
  } else if (e.premio == "0" && e.premioBotella > 0) {
    spExtra->SetSprite("Menu", std::string(SPRITE_BOTELLA_AZUL));
    spExtra->SetActive(true);
    lbExtra->SetText(std::to_string(e.premioBotella));
    lbExtra->SetActive(true);
    ColocarGruposRecompensa(true);
  } else {
    // "nulo" (the prize is spent), "0" without bottles, or a player id the
    // list no longer knows: only power and coins are at stake.
    ColocarGruposRecompensa(false);
    grupoExtra->SetActive(false);
  }
}

void GUIMenuLogic::ShowPanelVentana(int idEquipo, const std::string& numeroPartido) {
  Manager* m = Game().FindPart<Manager>();
  if (!m || !pnVentana) return;
  tipoPanel = panelActual::esPanelVentana;
  for (const char* n : {"spCara", "spCuerpo", "grupoPoder", "grupoMonedas", "spExtra", "lbExtra"}) {
    if (ui::Widget* w = pnVentana->Find(n)) w->SetActive(false);
  }
  if (ui::Widget* g = pnVentana->Find("grupoExtra")) g->SetActive(true);
  if (btPlayPanelVentana) btPlayPanelVentana->SetFunction(MenuButton::MenuButtonFunction::GoToMatch);
  pnVentana->SetActive(true);
  if (ui::Widget* w = pnVentana->Find("ventanaPartido")) {
    if (auto* p = w->GetBehaviour<ui::Popup>()) p->Open();
  }
  m->HandOverTournamentMatch(Game().Part<GameStore>().store().RecuperarEquipo(idEquipo));
  m->isPartidoGanado = true;
  equipoJugador = m->equipoActual;

  if (auto* lb = dynamic_cast<ui::Label*>(pnVentana->Find("lbTituloVentana"))) lb->SetText(numeroPartido);
  if (auto* lb = dynamic_cast<ui::Label*>(pnVentana->Find("lbNombreEquipo"))) lb->SetText(equipoJugador.nombre);
  if (auto* s = ComoSprite(pnVentana->Find("spEscudo"))) s->SetSprite("Gestion", equipoJugador.escudo);
  for (const char* n : {"tickExtra", "tickPoder", "tickMonedas"}) {
    if (ui::Widget* w = pnVentana->Find(n)) w->SetActive(false);
  }

  MostrarRecompensaExtra(equipoJugador);

  if (ui::Widget* g = pnVentana->Find("grupoPoder")) g->SetActive(true);
  if (ui::Widget* g = pnVentana->Find("grupoMonedas")) g->SetActive(true);
  if (auto* lb = dynamic_cast<ui::Label*>(pnVentana->Find("lbPoder"))) lb->SetText(std::to_string(equipoJugador.poder));
  if (auto* s = ComoSprite(pnVentana->Find("spPoder"))) s->SetSprite("Menu", SpritePoder(equipoJugador.dificultad));
  if (auto* lb = dynamic_cast<ui::Label*>(pnVentana->Find("lbMonedas"))) {
    lb->SetText(std::to_string(equipoJugador.cantidadPremio));
  }
  if (auto* s = ComoSprite(pnVentana->Find("spMonedas"))) s->SetSprite("Menu", SpriteMonedas(equipoJugador.dificultad));

  if (equipoJugador.premio == "nulo") {
    for (const char* n : {"tickExtra", "tickPoder", "tickMonedas"}) {
      if (ui::Widget* w = pnVentana->Find(n)) w->SetActive(true);
    }
  }
}

void GUIMenuLogic::HidePanelVentana() {
  if (pnVentana) pnVentana->SetActive(false);
  tipoPanel = panelActual::esPanelMapa;
}

void GUIMenuLogic::GoToMatch() {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  m->esOnline = false;
  m->CargarEscena(Manager::SCENE_GESTION_EQUIPO);
}

void GUIMenuLogic::JugarPorPrimeraVez() {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  constexpr int kPrimerRival = 2;
  pref::MarcarAbrePrimeraVez();
  // On a first run no map was ever opened: the current tournament becomes
  // the first opponent's own.
  m->HandOverTournamentMatch(Game().Part<GameStore>().store().RecuperarEquipo(kPrimerRival));
  m->juegaPorPrimeraVez = true;
  equipoJugador = m->equipoActual;
  m->CargarEscena(Manager::SCENE_PARTIDO);
}

// -------------------------------------------------------------- back key

bool GUIMenuLogic::BackKey() {
  Manager* m = Game().FindPart<Manager>();
  if (m && m->esTienda) return false;
  switch (tipoPanel) {
    case panelActual::esPanelMapa:
      HidePanelMapa();
      HidePanelInicio();
      ShowPanelTorneos();
      return true;
    case panelActual::esPanelMenu:
      if (mensajeAbierto()) {
        HideMensaje();
      } else {
        MostrarMensaje("salir_juego");
      }
      return true;
    case panelActual::esPanelVentana:
      HidePanelVentana();
      if (pnMapa) pnMapa->SetActive(true);
      return true;
    case panelActual::esCreditos:
      HideCredits();
      return true;
    case panelActual::esPanelTorneo:
      HidePanelTorneos();
      ShowPanelInicio();
      tipoPanel = panelActual::esPanelMenu;
      return true;
    case panelActual::esPartidosFinalizadosOnline:
      ShowOnline();
      return true;
    case panelActual::esOnline:
      HidePanelTorneos();
      HideOnline();
      ShowPanelInicio();
      tipoPanel = panelActual::esPanelMenu;
      return true;
    case panelActual::esPanelEvento:
      ShowMenu();
      return true;
    case panelActual::esPanelVentanaEvento:
      HidePanelVentanaEvento();
      return true;
    case panelActual::esPanelEventoMapa:
      ShowPanelEvento();
      return true;
    default:
      return false;
  }
}

}  // namespace cancha
