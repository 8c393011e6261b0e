#include "career/manager.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "career/audio_manager.h"
#include "career/game_store.h"
#include "career/device_language.h"
#include "career/pref_keys.h"
#include "career/settings.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"
#include "platform/i18n/localization.h"

namespace cancha {

Manager::Manager() = default;

Manager::~Manager() {
  if (Game().FindPart<Manager>() == this) {
    Game().StopUsing(this);
    SetPowerTableLoader(nullptr);
  }
  if (habilidades_ && GetPowerTable() == &*habilidades_) SetPowerTable(nullptr);
}

// =============================================================== properties

PowerTable& Manager::habilidades() {
  if (!habilidades_) SetPowers(Game().Part<GameStore>().store().CargarHabilidades());
  return *habilidades_;
}

void Manager::SetPowers(PowerTable valor) {
  habilidades_ = std::move(valor);
  // Jugador::GetHabilidad looks powers up in the table the manager keeps.
  SetPowerTable(&*habilidades_);
}

TournamentList& Manager::torneos() {
  if (!torneos_) {
    std::vector<Torneo> loaded = Game().Part<GameStore>().store().RecuperarTorneos();
    torneos_ = TournamentList(loaded.begin(), loaded.end());
  }
  return *torneos_;
}

void Manager::SetTournaments(TournamentList valor) { torneos_ = std::move(valor); }

ObjetoPlayerPref& Manager::objetoplayer() {
  if (!objetoplayer_) objetoplayer_ = Game().Part<GameStore>().store().RecuperarDatosGuardados().value_or(ObjetoPlayerPref{});
  return *objetoplayer_;
}

void Manager::SetObjetoplayer(ObjetoPlayerPref valor) { objetoplayer_ = valor; }

Estadisticas& Manager::estadisticas() {
  if (!estadisticas_) estadisticas_ = Game().Part<GameStore>().store().RecuperarEstadisticas().value_or(Estadisticas{});
  return *estadisticas_;
}

void Manager::SetStatistics(Estadisticas valor) { estadisticas_ = valor; }

// ================================================================ component

void Manager::Awake() {
  Manager* alive = Game().FindPart<Manager>();
  if (alive && alive != this) {
    // A reloaded initial scene brings a second manager: the first one keeps
    // the run's state, this one goes away with its object.
    duplicate_ = true;
    engine().Destroy(gameObject());
    return;
  }
  Game().Use(this);
  engine().DontDestroyOnLoad(gameObject());
  engine().SetTargetFrameRate(TARGET_FRAME_RATE);
  pref::EnsureDefaults();
  // The shared generator is one of the run's sources: --seed (or the clock)
  // names its draws too, so two launches do not draw the same event team.
  randomGen.Seed(SeedFor(Game().seed(), SeedStream::Manager));
  // Every reader of a player's powers (match, menus, market, terminal) finds
  // the table loaded on first use, whichever screen comes first.
  SetPowerTableLoader([this]() -> const PowerTable* { return &habilidades(); });
  guiHeader = FindHeader();
}

void Manager::OnEnable() {
  if (duplicate_) return;
  if (!subscription_) {
    subscription_ = engine().SubscribeSceneLoaded([this](int scene) { EscenaCargada(scene); });
  }
  if (Game().prefs().HasKey(pref::kTeamName)) nombreequipo = pref::TeamName();
}

void Manager::OnDisable() {
  if (subscription_) {
    engine().UnsubscribeSceneLoaded(subscription_);
    subscription_ = 0;
  }
}

void Manager::Start() {
  if (duplicate_) return;
  // The initial scene may create the panel and the overlay after the manager.
  if (!pnLoading) pnLoading = engine().FindIncludingInactive(kLoadingPanelName);
  if (!spFadeNegro) {
    if (GameObject* o = engine().FindIncludingInactive(FadeScreen::GAME_OBJECT_NAME)) {
      spFadeNegro = o->GetComponent<FadeScreen>();
    }
  }
  StartRoutine(StartUp());
}

void Manager::Update() {
  // A held load has done its work at 0.9; only then may the scene replace
  // the current one.
  if (estaCargando && async && async->progress() >= PROGRESS_DONE) {
    estaCargando = false;
    async->allowSceneActivation = true;
  }
}

void Manager::OnDestroy() {
  OnDisable();
  if (!duplicate_) Game().StopUsing(this);
}

void Manager::OnApplicationPause(bool paused) {
  // Paused: the system's sleep setting again; back: keep the screen awake.
  engine().SetScreenSleep(paused);
}

// =============================================================== scene flow

Routine Manager::StartUp() {
  currentFade_ = StartRoutine(HacerFadeEscena(true));
  co_await WaitRealSeconds{LOADING_WAIT};
  if (pref::FirstMatchLaunched()) juegaPorPrimeraVez = false;
  if (partidoFalso) {
    StartRoutine(PrepareDemoMatch());
  } else {
    async = engine().LoadSceneAsync(SCENE_MAIN_MENU);
    async->allowSceneActivation = false;
    estaCargando = true;
    co_await WaitUntil{[this] { return LoadFinished(); }};
  }
  const int myLoad = loadingId_;
  StopRoutine(currentFade_);
  currentFade_ = StartRoutine(HacerFadeEscena(false));
  co_await WaitRealSeconds{LOADING_WAIT};
  InitializeEquipo();
  if (myLoad == loadingId_ && pnLoading) pnLoading->SetActive(false);
  isPartidoGanado = false;
  engine().SetScreenSleep(false);
  if (auto datos = Game().Part<GameStore>().store().RecuperarDatosGuardados()) objetoplayer_ = *datos;
  ReconcileWithStore();
  ChooseLanguage();
}

Routine Manager::PrepareDemoMatch() {
  co_await WaitSeconds{1.0f};
  InitializeEquipo();
  equipoActual = Game().Part<GameStore>().store().RecuperarEquipo(DEMO_TEAM_ID);
}

bool Manager::LoadFinished() const { return !async || async->isDone(); }

void Manager::CargarEscena(int levelACargar) {
  if (!LoadFinished()) {
    // Two held loads at once would activate two scenes in turn; the first wins.
    Log("Manager: load of scene " + std::to_string(levelACargar) +
        " ignored, another load is in progress");
    return;
  }
  StartRoutine(CargaEscenaCorutina(levelACargar));
}

Routine Manager::CargaEscenaCorutina(int levelACargar) {
  // A newer load may start while this one waits after its activation; the
  // panel and the fade then belong to the newer one.
  const int myLoad = ++loadingId_;
  if (pnLoading) pnLoading->SetActive(true);
  StopRoutine(currentFade_);
  currentFade_ = StartRoutine(HacerFadeEscena(true));
  // Real seconds: a load asked for while the game is paused (time scale 0)
  // must still happen.
  co_await WaitRealSeconds{LOADING_WAIT};
  async = engine().LoadSceneAsync(levelACargar);
  async->allowSceneActivation = false;
  estaCargando = true;
  co_await WaitUntil{[this] { return LoadFinished(); }};
  if (myLoad == loadingId_ && LoadFinished()) {
    StopRoutine(currentFade_);
    currentFade_ = StartRoutine(HacerFadeEscena(false));
  }
  co_await WaitRealSeconds{LOADING_WAIT};
  if (myLoad == loadingId_ && pnLoading) pnLoading->SetActive(false);
}

Routine Manager::HacerFadeEscena(bool ponerEnNegro) {
  if (!spFadeNegro) co_return;
  // Towards opaque before a load, back to transparent after it, so the
  // overlay never keeps hiding the new scene.
  const float objetivo = ponerEnNegro ? 1.0f : 0.0f;
  float t = 0.0f;
  while (t < 1.0f) {
    FadeScreen* overlay = spFadeNegro;
    if (!overlay) co_return;
    overlay->SetAlpha(overlay->Alpha() +
                      std::min(std::max(t, 0.0f), 1.0f) * (objetivo - overlay->Alpha()));
    co_await NextFrame{};
    // Unscaled: the fade belongs to the loading screen, not to play.
    t += engine().clock().unscaledDeltaTime / FADE_BASE_SECONDS;
  }
  if (spFadeNegro) spFadeNegro->SetAlpha(objetivo);
}

void Manager::EscenaCargada(int scene) {
  const int previousLevel = levelActual;
  levelActual = scene;
  if (previousLevel == SCENE_PARTIDO && scene == SCENE_ESCENA_INICIAL) CargarEscena(SCENE_MAIN_MENU);

  if (scene == SCENE_GESTION_EQUIPO) {
    guiHeader = FindHeader();
    return;
  }
  if (scene != SCENE_MAIN_MENU) return;

  guiHeader = FindHeader();
  MenuPanels* menu = FindMenu();

  if (partidoOnlineFinalizado && !partidoFinalizadoGuardado && menu) {
    menu->GuardarPartidosFinalizados(*partidoOnlineFinalizado);
    partidoFinalizadoGuardado = true;
  }

  // A career with no name chosen is asked for one on its first return to
  // the menu after the first match (and, as ever, before team 4); the
  // header shows the default name meanwhile without writing it.
  if (Game().prefs().HasKey(pref::kTeamName)) {
    nombreequipo = pref::TeamName();
  } else if ((idEquipoCPU == NAME_PROMPT_TEAM_ID || pref::FirstMatchLaunched()) && guiHeader) {
    guiHeader->ShowPanelCambiarNombre();
  }

  // The event's final prize, also on the way back from the match that won
  // the seventh day. It stays due until the operation has saved it.
  RemoteEvent* event = engine().context().FindPart<RemoteEvent>();
  if (event && event->CheckAllEventsWon() && pref::EventPrizeReceived()) {
    Invoke(std::string(HEADER_EVENT_WINDOW_DELAY), PRIZE_WINDOW_WAIT,
           [this] { MostrarventanaHeaderEvento(); });
  }

  if (esOnline || esEvento) {
    if (!menu) return;
    if (esEvento) {
      menu->HidePanelTorneos();
      menu->ShowPanelInicio();
    } else {
      menu->ShowPanelTorneos();
      menu->HidePanelInicio();
      menu->ShowOnline();
    }
    return;
  }

  if (isPartidoGanado && menu) {
    menu->HidePanelInicio();
    const Torneo* openTournament = nullptr;
    for (const Torneo& t : torneos()) {
      if (t.bloqueado == 0 && t.idTorneo > objetoFinPartido.idTorneoActual) {
        openTournament = &t;
        break;
      }
    }
    if (openTournament) {
      objetoFinPartido.idTorneoActual = openTournament->idTorneo;
      menu->ShowPanelTorneos();
      Invoke(std::string(HEADER_WINDOW_DELAY), PRIZE_WINDOW_WAIT,
             [this] { MostrarventanaHeader(); });
    } else {
      menu->ShowPanelMapa(objetoFinPartido.idTorneoActual, true);
    }
  }

}

void Manager::MostrarventanaHeader() {
  if (HeaderWindows* h = FindHeader()) h->MostrarVentanaMensaje(kTournamentPrizeWindow);
}

void Manager::MostrarventanaHeaderEvento() {
  RemoteEvent* event = engine().context().FindPart<RemoteEvent>();
  const int prize = event ? std::max(event->premioFinal(), 0) : 0;
  const OperationResult r = CollectEventFinalPrize(prize);
  if (!r.ok && !r.saveFailed) return;  // already taken
  if (HeaderWindows* h = FindHeader()) {
    h->UpdateGUI();
    h->MostrarVentanaMensaje(r.ok ? kEventPrizeWindow : std::string_view(r.message));
  }
}

HeaderWindows* Manager::FindHeader() const {
  GameObject* o = engine().Find(GUI_HEADER_LOGIC);
  return o ? o->GetComponent<HeaderWindows>() : nullptr;
}

MenuPanels* Manager::FindMenu() const {
  GameObject* o = engine().Find(GUI_MENU_LOGIC);
  return o ? o->GetComponent<MenuPanels>() : nullptr;
}

void Manager::ChooseLanguage() {
  // The player's choice in the settings wins over the device's language;
  // the stored volumes come with it.
  interfaceLanguage = settings::Language(SystemLanguageName());
  settings::Apply(SystemLanguageName());
}

// ================================================================= look-ups

void Manager::ReloadPlayers() {
  PlayerList loaded = Game().Part<GameStore>().store().RecuperarJugadoresInicial();
  // Screens hold references into the list: update each row where it lies and
  // append the new ones, instead of replacing the list under them.
  std::unordered_map<int, size_t> indexById;
  for (size_t i = 0; i < jugadores.size(); ++i) indexById.emplace(jugadores[i].idjugador, i);
  for (Jugador& row : loaded) {
    auto it = indexById.find(row.idjugador);
    if (it != indexById.end()) {
      jugadores[it->second] = std::move(row);
    } else {
      jugadores.push_back(std::move(row));
    }
  }
}

void Manager::InitializeEquipo() { ReloadPlayers(); }

void Manager::InitializePartidosParaElTorneoActual() {
  std::vector<Equipo> loaded = Game().Part<GameStore>().store().RecuperarPartidosParaElTorneo(actualIdTorneo);
  partidosDelActualTorneo = TeamList(loaded.begin(), loaded.end());
}

void Manager::HandOverTournamentMatch(const Equipo& rival) {
  if (actualIdTorneo != rival.idTorneo || partidosDelActualTorneo.empty()) {
    actualIdTorneo = rival.idTorneo;
    InitializePartidosParaElTorneoActual();
  }
  objetoFinPartido.idPartidoActual = rival.idEquipo;
  idEquipoCPU = rival.idEquipo;
  equipoActual = rival;
  // The tournament's own row (its won flag as the map read it) when it has one.
  partidoActualDelTorneo = rival;
  for (const Equipo& e : partidosDelActualTorneo) {
    if (e.idEquipo == rival.idEquipo) partidoActualDelTorneo = e;
  }
  esOnline = false;
  esEvento = false;
}

int& Manager::CantidadEstrellas() {
  static int count = 0;
  return count;
}

Jugador* Manager::RecuperarJugador(int numCampo, bool SinEstrellas) {
  for (Jugador& j : jugadores) {
    if (j.numerocampo == numCampo && j.idEquipo == ID_EQUIPO_JUGADOR) {
      if (SinEstrellas) CantidadEstrellas() = j.valorEstrellas;
      return &j;
    }
  }
  return nullptr;
}

Jugador& Manager::RecuperarJugadorPorId(int idJugador) {
  return FindPlayerById(jugadores, idJugador);
}

Jugador* Manager::RecuperarJugadorActual(int idJugador) {
  for (Jugador& j : jugadores) {
    if (j.idjugador == idJugador) return &j;
  }
  return nullptr;
}

std::vector<Jugador*> Manager::RecuperarJugadoresVenta() {
  std::vector<Jugador*> out;
  for (Jugador& j : jugadores) {
    if (j.idEquipo == ID_EQUIPO_JUGADOR) out.push_back(&j);
  }
  return out;
}

int Manager::RecuperarJugadoresCampo() const {
  return static_cast<int>(std::count_if(jugadores.begin(), jugadores.end(), [](const Jugador& j) {
    return j.valorEsTitular == "titular";
  }));
}

int Manager::CalcularJugadoresEquipoUsuario() const {
  return static_cast<int>(std::count_if(jugadores.begin(), jugadores.end(), [](const Jugador& j) {
    return j.idEquipo == ID_EQUIPO_JUGADOR;
  }));
}

int Manager::DevolverValorGlobalEquipo(int idequipo) const {
  int sum = 0;
  for (const Jugador& j : jugadores) {
    if (j.idEquipo == idequipo) sum += j.valorglobal;
  }
  return sum / 11;
}

std::string Manager::RetornarCuerpo(std::string_view piel, std::string_view posicion) {
  if (posicion == "GK") return "Gestion_Cuerpo02";
  if (piel == "BF6E49") return "Gestion_Cuerpo03";
  if (piel == "964F4F") return "Gestion_Cuerpo04";
  return "Gestion_Cuerpo01";
}

}  // namespace cancha
