/*
 * Sets up the initial scene and the main menu, and runs that plain menu. The first scene leaves
 * behind objects that outlive scene loads, with the manager created last. The menu then reads the
 * manager for totals and tournaments, picks an opponent from the store's team rows and draws the
 * result as labels. Pressing the button writes the chosen opponent into the manager and asks it
 * for the next scene, so the manager is the state these steps share. Without a manager the menu
 * refreshes nothing, finds no opponent and starts no match.
 */
#include "career/scenes.h"

#include <sstream>

#include "career/audio_manager.h"
#include "career/bbdd.h"
#include "career/fade_overlay.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/widgets.h"

namespace cancha {
namespace {

constexpr Vec2 kPantalla{static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
// Above every screen's canvas: the loading panel, and the fade above it.
constexpr int kOrdenPanelCarga = 900;
constexpr int kOrdenFade = 1000;

// The box is 900 by 40, so a centred label at x 0 covers -450 to 450, while a left-aligned one at
// x -300 runs from -300 to 600. The reference is returned so that callers can chain SetKey() or
// SetText().
ui::Label& NuevoLabel(ui::Widget& parent, std::string name, Vec2 pos, int fontSize,
                      TextAlign align = TextAlign::Center) {
  auto& l = parent.Add<ui::Label>(std::move(name));
  l.localPosition = pos;
  l.size = {900, 40};
  l.fontSize = fontSize;
  l.align = align;
  // Left-aligned lines start at their position rather than centre on it.
  if (align == TextAlign::Left) l.pivot = {0.0f, 0.5f};
  return l;
}

}  // namespace

void BuildInitialScene(Engine& engine) {
  // A reloaded initial scene still makes its manager, store and music player:
  // they find the first ones alive and remove themselves. The panel and the
  // overlay of the first load are kept, so they are not made twice.
  GameObject& store = engine.CreateObject("CargarBBDD");
  store.AddComponent<AlmacenBBDD>();
  GameObject& audio = engine.CreateObject("AudioManager");
  audio.AddComponent<AudioManager>();

  // The panel stands for the three objects made in this block, which are created together and kept
  // across loads. The lookup must include inactive objects: the panel is hidden by deactivating
  // it, and a search that skipped it would build a second set.
  if (!engine.FindIncludingInactive(NOMBRE_PANEL_CARGA)) {
    // Shown from the first frame until start-up hides it; it takes every
    // press while a scene loads.
    GameObject& panel = engine.CreateObject(NOMBRE_PANEL_CARGA);
    auto& canvasCarga = panel.AddComponent<ui::UiCanvas>();
    canvasCarga.sortOrder = kOrdenPanelCarga;
    auto& fondo = canvasCarga.root().Add<ui::Panel>("pnLoadingFondo");
    fondo.size = kPantalla;
    fondo.color = Color::Rgb(20, 24, 32);
    fondo.inputEnabled = true;
    NuevoLabel(fondo, "lbLoading", {0, -280}, 32).SetKey("cargando");
    engine.DontDestroyOnLoad(panel);

    GameObject& fadeObj = engine.CreateObject(FadeOverlay::NOMBRE_OBJETO);
    auto& canvasFade = fadeObj.AddComponent<ui::UiCanvas>();
    canvasFade.sortOrder = kOrdenFade;
    auto& negro = canvasFade.root().Add<ui::Panel>("spFadeNegro");
    negro.size = kPantalla;
    negro.color = Color::Black();
    negro.SetActive(false);
    // The overlay gets a plain pointer to the black panel, which sits on the canvas of the same
    // object. The panel starts inactive, so the first frame shows the loading panel and not black.
    fadeObj.AddComponent<FadeOverlay>().imagen = &negro;
    engine.DontDestroyOnLoad(fadeObj);
    // A bare object: it gets its name and survives loads, but no component is added here.
    GameObject& remoto = engine.CreateObject(NOMBRE_REMOTE_MANAGER);
    engine.DontDestroyOnLoad(remoto);
  }

  // Made last, so the store, the loading panel and the overlay already exist when the manager is
  // added.
  GameObject& manager = engine.CreateObject("Manager");
  manager.AddComponent<Manager>();
}

void BuildMainMenuScene(Engine& engine) {
  GameObject& menu = engine.CreateObject(std::string(MenuPanels::GAME_OBJECT_NAME));
  menu.AddComponent<MenuInicial>();
}

void MenuInicial::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(AudioManager::AUDIO_MAIN_MENU);
  // As the menu's header does: a squad with no name yet is called by the
  // default one, written down so every screen and the match agree.
  if (!Prefs().HasKey(pref::NOMBRE_EQUIPO)) {
    // Both copies are written: the stored preference, and the name the live manager already holds,
    // which Listado() prints.
    pref::SetNombreEquipo(pref::NOMBRE_EQUIPO_POR_DEFECTO);
    if (Manager* m = Manager::Instance()) m->nombreequipo = std::string(pref::NOMBRE_EQUIPO_POR_DEFECTO);
  }
  ConstruirPantalla();
  Log(Listado());
}

// Keeps pointers to the four widgets that change later. RefrescarPantalla() checks `lista` alone
// before using the other three, so they must be assigned before the call at the end.
void MenuInicial::ConstruirPantalla() {
  auto& canvas = engine().CreateObject("UI Root").AddComponent<ui::UiCanvas>();
  ui::Widget& root = canvas.root();
  auto& fondo = root.Add<ui::Panel>("pnInicio");
  fondo.size = kPantalla;
  fondo.color = Color::Rgb(30, 70, 45);
  NuevoLabel(fondo, "lbTitulo", {0, 300}, 40).SetKey("menu_titulo");
  lbTotales = &NuevoLabel(fondo, "lbTotales", {0, 250}, 26);
  NuevoLabel(fondo, "lbTorneos", {-300, 190}, 30, TextAlign::Left).SetKey("torneos");
  lista = &fondo.Add<ui::Widget>("listaTorneos");
  lbRival = &NuevoLabel(fondo, "lbSiguienteRival", {0, -200}, 28);
  auto& bt = fondo.Add<ui::Button>("btJugar");
  bt.localPosition = {0, -280};
  bt.size = {260, 70};
  bt.color = Color::Rgb(230, 170, 40);
  // The handler captures `this`, so the button must not outlive this component. Passing false goes
  // through team management first.
  bt.onClick = [this](ui::Button&) { JugarSiguientePartido(false); };
  NuevoLabel(bt, "lbJugar", {0, 0}, 30).SetKey("jugar");
  btJugar = &bt;
  RefrescarPantalla();
}

void MenuInicial::RefrescarPantalla() {
  Manager* m = Manager::Instance();
  if (!m || !lista) return;
  lbTotales->SetText(ui::LookupText("totales", {std::to_string(m->objetoplayer().monedas),
                                                std::to_string(m->objetoplayer().poder)}));
  // Rows are rebuilt from nothing; without this a second refresh would draw new rows over the old
  // ones. The first sits at y 150 and the following ones 36 lower each: 150, 114, 78.
  lista->DestroyChildren();
  float y = 150;
  for (const Torneo& t : m->torneos()) {
    std::string linea = std::to_string(t.idTorneo) + ". " + t.nombre;
    if (t.bloqueado) linea += "  (" + ui::LookupText("bloqueado") + ")";
    NuevoLabel(*lista, "lbTorneo" + std::to_string(t.idTorneo), {-300, y}, 24,
               TextAlign::Left)
        .SetText(std::move(linea));
    y -= 36;
  }
  const int rival = SiguienteRival();
  if (rival) {
    lbRival->SetText(ui::LookupText("siguiente_rival", {Bbdd().RecuperarEquipo(rival).nombre}));
  } else {
    lbRival->SetKey("sin_rival");
  }
  // With no opponent the button is disabled, matching the false that JugarSiguientePartido() would
  // return.
  btJugar->interactable = rival != 0;
}

// The local `lista` of strings hides the widget pointer of the same name inside this method.
void MenuInicial::GuardarPartidosFinalizados(const PartidoFinalizado& partido) {
  // Newest last; the oldest falls off once five are kept.
  std::vector<std::string> lista = pref::PartidosFinalizados();
  // Empty entries are left out before counting, so blank slots do not use up the limit.
  std::vector<std::string> llenas;
  for (const std::string& e : lista) {
    if (!e.empty()) llenas.push_back(e);
  }
  // An entry reads like "3 1 Name". The name comes last, so spaces inside it leave the first two
  // fields intact.
  llenas.push_back(partido.golesJugador + " " + partido.golesRival + " " + partido.nombreRival);
  // A loop rather than a single erase also trims a stored list that was already too long: with a
  // limit of five, seven entries plus the new one lose the first three.
  while (static_cast<int>(llenas.size()) > pref::PARTIDOS_FINALIZADOS_GUARDADOS) {
    llenas.erase(llenas.begin());
  }
  pref::SetPartidosFinalizados(llenas);
}

// Tracks two maxima over the unlocked tournaments, counting CPU teams with `ganado` set: the
// highest id, and the highest whose prize is not "nulo". If team 12 has "nulo" and team 11 has
// another prize, they end at 12 and 11, and 11 is returned; if both have "nulo", the answer is 12.
// Zero means none, so team ids must not be 0.
int MenuInicial::SiguienteRival() {
  Manager* m = Manager::Instance();
  if (!m) return 0;
  int alcanzado = 0;
  int abierto = 0;
  for (const Torneo& t : m->torneos()) {
    if (t.bloqueado != 0) continue;
    for (const Equipo& e : Bbdd().RecuperarPartidosParaElTorneo(t.idTorneo)) {
      if (!e.ganado || e.idEquipo == Manager::ID_EQUIPO_JUGADOR) continue;
      alcanzado = std::max(alcanzado, e.idEquipo);
      if (e.premio != "nulo") abierto = std::max(abierto, e.idEquipo);
    }
  }
  return abierto ? abierto : alcanzado;
}

std::string MenuInicial::Listado() {
  std::ostringstream out;
  Manager* m = Manager::Instance();
  if (!m) return "main menu: no game manager";
  out << "main menu: " << (m->nombreequipo.empty() ? std::string(pref::NOMBRE_EQUIPO_POR_DEFECTO)
                                                   : m->nombreequipo)
      << " - coins " << m->objetoplayer().monedas << ", power " << m->objetoplayer().poder
      << "\n";
  for (const Torneo& t : m->torneos()) {
    out << "  tournament " << t.idTorneo << " " << t.nombre << (t.bloqueado ? " (locked)" : "")
        << " prize " << t.premio << "\n";
  }
  const int rival = SiguienteRival();
  if (rival) {
    const Equipo e = Bbdd().RecuperarEquipo(rival);
    out << "  next opponent: " << e.nombre << " (team " << e.idEquipo << ", tournament "
        << e.idTorneo << ")";
  } else {
    out << "  next opponent: none";
  }
  if (m->carreraCompletada) out << "\n  career complete";
  return out.str();
}

// Returns false before touching the manager when there is no opponent, so a refused call leaves
// its match fields as they were.
bool MenuInicial::JugarSiguientePartido(bool directoAlPartido) {
  Manager* m = Manager::Instance();
  const int rival = SiguienteRival();
  if (!m || !rival) return false;
  const Equipo e = Bbdd().RecuperarEquipo(rival);
  // What the map's match window and its play button set.
  if (m->objetoFinPartido.idTorneoActual < e.idTorneo) m->objetoFinPartido.idTorneoActual = e.idTorneo;
  // Unlike `idTorneoActual` above, which is raised but not lowered here, this takes the opponent's
  // tournament as it is. For an opponent of tournament 2 with `idTorneoActual` at 3, that one
  // stays 3 and this becomes 2.
  m->actualIdTorneo = e.idTorneo;
  m->objetoFinPartido.idPartidoActual = e.idEquipo;
  m->idEquipoCPU = e.idEquipo;
  m->isPartidoGanado = true;
  m->equipoActual = e;
  m->partidoActualDelTorneo = e;
  m->esOnline = false;
  m->esEvento = false;
  m->InitializePartidosParaElTorneoActual();
  // The load is requested last, once the fields above describe the chosen match.
  m->CargarEscena(directoAlPartido ? Manager::SCENE_PARTIDO : Manager::SCENE_GESTION_EQUIPO);
  return true;
}

}  // namespace cancha
