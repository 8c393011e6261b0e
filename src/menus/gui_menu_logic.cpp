/*
 * Moves the main menu between its start panel, tournament list, map, match window and credits, and
 * answers the back key. tipoPanel records where the player is: BackKey chooses the way back from
 * it, so code that changes the panel on screen has to keep it in step. What a match needs travels
 * through the Manager: opening the map fills in the tournament and its matches, the match window
 * hands over the chosen team, and the scene is loaded after that. Messages appear in the header's
 * window or in the menu's own, and closing one brings up the next start-up notice still waiting.
 */
#include "menus/gui_menu_logic.h"

#include <charconv>
#include <optional>

#include "career/audio_manager.h"
#include "career/game_store.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "career/team_art.h"
#include "career/startup_notices.h"
#include "menus/menu_decorations.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/popup.h"
#include "platform/ui/ui_canvas.h"

namespace cancha {
namespace {

// Where the match window's reward groups sit: the spot of the extra prize
// is taken only when there is one.
constexpr Vec2 kPowerWithExtra{-26, -24};
constexpr Vec2 kCoinsWithExtra{132, -24};
// Both groups move 88 to the right of their places with the extra prize (-26 to 62, 132 to 220),
// so the distance of 158 between them does not change.
constexpr Vec2 kPowerWithoutExtra{62, -24};
constexpr Vec2 kCoinsWithoutExtra{220, -24};


// Any difficulty other than the two named here, an empty one included, gets the smallest picture.
// CoinsSprite follows the same rule.
std::string PowerSprite(std::string_view dificultad) {
  if (dificultad == "dificultadmedia") return "gui_shop_500_energy";
  if (dificultad == "dificultaddificil") return "gui_shop_5000_energy";
  return "gui_shop_125_energy";
}

std::string CoinsSprite(std::string_view dificultad) {
  if (dificultad == "dificultadmedia") return "gui_shop_1200_coins";
  if (dificultad == "dificultaddificil") return "gui_shop_2000_coins";
  return "gui_shop_15_coins";
}

}  // namespace

ui::UiSystem& GUIMenuLogic::ui() { return *ui_; }

// The menu registers itself first, and OnDestroy takes the registration back. The screen is built
// before the sound is applied because the sound button's picture is set there, and a button that
// does not exist yet would be skipped.
void GUIMenuLogic::Awake() {
  Game().Use(this);
  BuildScreen();
  ApplyInitialSound();
  backListener_ = ui_->AddBackListener([this] { return BackKey(); });
}

void GUIMenuLogic::OnDestroy() {
  Game().StopUsing(this);
}

void GUIMenuLogic::Start() {
  if (AudioManager* audio = Game().FindPart<AudioManager>()) audio->PlayMusic(AudioManager::AUDIO_MAIN_MENU);
  DressMenuFootballers();
  // A panel the game manager opened on arrival (the list or a map) keeps
  // the back key in step with what is on screen.
  if (!backFromGestion && tipoPanel == panelActual::nothing) tipoPanel = panelActual::esPanelMenu;
  // Good for one arrival: ShowPanelMapa sets it again if needed.
  backFromGestion = false;
  if (pnStart && pnStart->activeSelf()) ShowPanelInicio();  // fills the totals
  // What start-up found (a damaged saved game kept aside, ...) is said here,
  // the first time the player sees the game.
  ShowPendingNotice();
}

// ------------------------------------------------------------------ sound

void GUIMenuLogic::ShowSound(bool on) {
  if (AudioManager* a = Game().FindPart<AudioManager>()) {
    const float v = on ? 1.0f : 0.0f;
    a->SetVolumes(v, v);
  }
  if (soundButton) soundButton->SetSprite("Menu", std::string(on ? SOUND_ON_SPRITE : SOUND_OFF_SPRITE));
}

void GUIMenuLogic::ApplyInitialSound() {
  if (Game().prefs().HasKey(pref::kSound)) {
    ShowSound(pref::SoundOn());
  } else {
    // With no stored choice, sound counts as on: the button shows it and the preference is
    // written, so later runs take the branch above. The volumes are left as they are.
    if (soundButton) soundButton->SetSprite("Menu", std::string(SOUND_ON_SPRITE));
    pref::SetSoundOn(true);
  }
}

void GUIMenuLogic::TouchSound() {
  // The click is asked for before the volumes change, so the press that turns the sound off still
  // starts its click at the old volume.
  if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlaySound(AudioManager::CLIP_CANCELAR);
  const bool on = pref::SoundOn();
  ShowSound(!on);
  pref::SetSoundOn(!on);
}

// ------------------------------------------------------------ start panel

void GUIMenuLogic::DressMenuFootballers() {
  Manager* m = Game().FindPart<Manager>();
  RandomSource& rng = m ? m->randomGen : Game().random();
  // Two of our own starters stand beside the menu in the kit we wear, as
  // the cards show them: our best outfield player on the left, the keeper
  // on the right. A game without a squad yet shows the drawn pair.
  // The squad is read from the saved game until the game manager has it.
  std::optional<Jugador> campo, portero;
  const auto chooseFn = [&](const auto& list) {
    for (const Jugador& j : list) {
      // Numbers 1 to 11 are the starters; substitutes and other teams' players are passed over.
      if (j.idEquipo != ID_EQUIPO_JUGADOR || j.numerocampo < 1 || j.numerocampo > 11) continue;
      if (j.posicion == "GK") {
        // Among outfield players a strictly higher valorglobal is needed to replace the current
        // choice, so the first one wins a tie. For keepers there is no comparison, and the last
        // one found stays.
        portero = j;
      } else if (!campo || j.valorglobal > campo->valorglobal) {
        campo = j;
      }
    }
  };
  if (m && !m->jugadores.empty()) {
    chooseFn(m->jugadores);
  } else if (m) {
    chooseFn(Game().Part<GameStore>().store().RecuperarJugadoresInicial());
  }
  const auto characterSprite = [&](ui::Sprite* s, const std::optional<Jugador>& j, std::string_view drawingName) {
    if (!s) return;
    if (j) {
      // Each side is decided separately: a squad with outfield starters but no starting keeper
      // shows a real player on the left and a drawing on the right.
      s->SetSprite(std::string(kFootballerAtlas), FootballerOf(OurLookOf(*j), FootballerPart::Whole));
    } else {
      s->SetSprite("Menu", std::string(drawingName) + std::to_string(rng.Range(1, 3)));
    }
  };
  characterSprite(spCharacterLeft, campo, LEFT_CHARACTER_SPRITE);
  characterSprite(spCharacterRight, portero, RIGHT_CHARACTER_SPRITE);
}

// Shows the start panel and refreshes what depends on the squad and the totals. It does not touch
// tipoPanel, so a caller arriving from another panel has to set it.
void GUIMenuLogic::ShowPanelInicio() {
  if (!pnStart) return;
  pnStart->SetActive(true);
  DressMenuFootballers();
  Manager* m = Game().FindPart<Manager>();
  // The header shows the totals with their icons; the line is for a scene
  // without one.
  if (lbTotals) lbTotals->SetActive(!Header());
  if (lbTotals && m && !Header()) {
    lbTotals->SetText(ui::LookupText("totales", {std::to_string(m->objetoplayer().monedas),
                                                  std::to_string(m->objetoplayer().poder)}));
  }
}

void GUIMenuLogic::HidePanelInicio() {
  if (pnStart) pnStart->SetActive(false);
}

// Common way home from several panels: it hides each of them without asking which was open, since
// hiding a hidden panel does no harm. The credits are not among them and leave through
// HideCredits.
void GUIMenuLogic::ShowMenu() {
  HidePanelTorneos();
  HidePanelMapa();
  HideEventPanel();
  HideEventMapPanel();
  HideOnline();
  ShowPanelInicio();
  tipoPanel = panelActual::esPanelMenu;
}


void GUIMenuLogic::ShowCredits() {
  if (pnCredits) pnCredits->SetActive(true);
  // Puts the text back at its start; otherwise a second visit would go on from where the first one
  // stopped.
  if (creditsAutoScroll) creditsAutoScroll->Rewind();
  HidePanelInicio();
  tipoPanel = panelActual::esCreditos;
}

void GUIMenuLogic::HideCredits() {
  if (pnCredits) pnCredits->SetActive(false);
  ShowPanelInicio();
  tipoPanel = panelActual::esPanelMenu;
}


void GUIMenuLogic::QuitApplication() { engine().RequestQuit(); }

void GUIMenuLogic::GuardarPartidosFinalizados(const PartidoFinalizado& match) {
  // Newest last; the oldest falls off once five are kept.
  std::vector<std::string> filledNames;
  for (const std::string& e : pref::FinishedMatches()) {
    if (!e.empty()) filledNames.push_back(e);
  }
  // Trimming to one less than the limit leaves room for the new match: with a limit of five, the
  // list is cut to four and then grows to five. The loop also shortens a stored list that is
  // longer than allowed.
  while (static_cast<int>(filledNames.size()) > pref::kFinishedMatchesKept - 1) {
    filledNames.erase(filledNames.begin());
  }
  // The order matters to CargarPartidosFinalizados, which splits on spaces: the two goal counts
  // come first and the name last, because the name is the one part that may contain spaces.
  filledNames.push_back(match.golesJugador + " " + match.golesRival + " " + match.nombreRival);
  pref::SetFinishedMatches(filledNames);
}

// -------------------------------------------------------------- messages

void GUIMenuLogic::ShowMessageText(std::string_view key) {
  if (HeaderWindows* h = Header()) {
    h->MostrarVentanaMensaje(key);
    return;
  }
  ShowMessageText(key, {});
}

// This form uses the menu's own window even when there is a header, and is the one that can fill
// values into the text.
void GUIMenuLogic::ShowMessageText(std::string_view key, std::vector<std::string> args) {
  if (!pnMessage) return;
  message.text->SetKey(std::string(key), std::move(args));
  // Asking to quit offers the quit itself next to closing the window.
  const bool quit = key == "salir_juego";
  message.quit->SetActive(quit);
  // Close moves 120 to the left to make room for the quit button, and sits in the centre when it
  // is alone.
  message.close->localPosition = {quit ? -120.0f : 0.0f, -80};
  pnMessage->SetActive(true);
  if (auto* p = message.window->GetBehaviour<ui::Popup>()) p->Open();
}

void GUIMenuLogic::HideMessage() {
  // The header's window serves the menu's messages when the scene has one.
  if (HeaderWindows* h = Header()) h->CloseMessageWindow();
  if (pnMessage) pnMessage->SetActive(false);
  // Notices are chained: each closed message brings up the next one in the queue, until none is
  // left.
  ShowPendingNotice();
}

bool GUIMenuLogic::ShowPendingNotice() {
  PendingNotices* notices = engine().context().FindPart<PendingNotices>();
  if (!notices || notices->queue.empty()) return false;
  // A copy, not a reference: pop_front destroys the element, and its key and arguments are still
  // needed for the message.
  const StartupNotice notice = notices->queue.front();
  notices->queue.pop_front();
  ShowMessageText(notice.key, notice.args);
  return true;
}

void GUIMenuLogic::ShowRewardCanvas() { rewardsToCanvas.ShowRewardCanvas(); }

void GUIMenuLogic::HideRewardCanvas() { rewardsToCanvas.HideRewardCanvas(); }

// Either window may hold the current message, depending on which form of ShowMessageText was used,
// so both are asked.
bool GUIMenuLogic::messageOpen() const {
  const HeaderWindows* h = Header();
  return (h && h->MessageWindowOpen()) || (pnMessage && pnMessage->activeSelf());
}

// ------------------------------------------------------- tournament list

void GUIMenuLogic::ShowPanelTorneos() {
  HidePanelMapa();
  HidePanelInicio();
  InicializarObjetos();
  tipoPanel = panelActual::esPanelTorneo;
  if (tournamentsPanel) tournamentsPanel->SetActive(true);
}

void GUIMenuLogic::HidePanelTorneos() {
  if (tournamentsPanel) tournamentsPanel->SetActive(false);
}

// ------------------------------------------------------------------- map

void GUIMenuLogic::HidePanelMapa() {
  if (pnMap) pnMap->SetActive(false);
}

void GUIMenuLogic::ShowPanelMapa(int idTorneo, bool fromManagement) {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  // Raises the stored tournament but does not lower it: opening tournament 2 after 4 leaves 4 in
  // place. The tournament being looked at is kept apart, in actualIdTorneo.
  if (m->objetoFinPartido.idTorneoActual < idTorneo) m->objetoFinPartido.idTorneoActual = idTorneo;
  backFromGestion = fromManagement;
  tipoPanel = panelActual::esPanelMapa;
  HidePanelTorneos();
  HidePanelInicio();
  if (pnMap) pnMap->SetActive(true);
  // The chosen id goes into the manager first. The match list is then asked for without an
  // argument, and the frontier is worked out from the list left in partidosDelActualTorneo.
  UpdateTorneoActual(idTorneo);
  m->InitializePartidosParaElTorneoActual();
  UpdatePartidos(idTorneo, ComputeFrontier(m->partidosDelActualTorneo));
}

void GUIMenuLogic::UpdateTorneoActual(int idTorneo) {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  m->actualIdTorneo = idTorneo;
  if (!lbMapTitle) return;
  // Cleared first, so an id that is not in the list leaves an empty title instead of the previous
  // tournament's name.
  lbMapTitle->SetText({});
  for (const Torneo& t : m->torneos()) {
    if (t.idTorneo == idTorneo) lbMapTitle->SetText(t.nombre);
  }
}

// An id outside the current tournament leaves partidoActualDelTorneo as it was.
void GUIMenuLogic::UpdatePartidoActual(int idEquipo) {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  for (const Equipo& e : m->partidosDelActualTorneo) {
    if (e.idEquipo == idEquipo) m->partidoActualDelTorneo = e;
  }
}

// Finds how far the player has got, relying on the list being in id order. It stops at the first
// team not beaten and returns the id before it: with 1 and 2 won and 3 pending, the answer is 2.
// In a tournament starting at 12 with nothing won it is 11, an id outside the list. With
// everything won it is the last id, and for an empty list 0.
int GUIMenuLogic::ComputeFrontier(const TeamList& teams) {
  int lastOpened = 0;
  for (const Equipo& e : teams) {
    if (e.ganado) {
      lastOpened = e.idEquipo;
      continue;
    }
    const int previousTeamId = e.idEquipo - 1;
    return previousTeamId == 0 ? lastOpened : previousTeamId;
  }
  return lastOpened;
}

// Pads ids 1 to 9 to two digits: 7 gives "07" and 12 stays "12".
std::string GUIMenuLogic::MapElementName(int idEquipo) {
  std::string s = std::to_string(idEquipo);
  if (idEquipo >= 1 && idEquipo <= 9) s = "0" + s;
  return s;
}

// ---------------------------------------------------------- match window

void GUIMenuLogic::PlacePrizes(const PrizeRow& premios, bool withExtra) {
  if (premios.powerGroup) premios.powerGroup->localPosition = withExtra ? kPowerWithExtra : kPowerWithoutExtra;
  if (premios.coinsGroup) premios.coinsGroup->localPosition = withExtra ? kCoinsWithExtra : kCoinsWithoutExtra;
}

// Turns on the parts of the extra prize that apply. It counts on ShowPanelVentana having hidden
// the face, the body, the bottle and the label beforehand, since it does not hide them itself.
void GUIMenuLogic::ShowExtraReward(const Equipo& e) {
  const PrizeRow& premios = matchWindow.prizes;
  ui::Widget* extraPrizeGroup = premios.extraGroup;
  ui::Sprite* faceSprite = premios.face;
  ui::Sprite* spCuerpo = premios.body;
  ui::Sprite* spExtra = premios.extra;
  ui::Label* lbExtra = premios.extraLabel;
  if (!extraPrizeGroup || !faceSprite || !spCuerpo || !spExtra || !lbExtra) return;

  int idJugador = 0;
  const auto [p, ec] = std::from_chars(e.premio.data(), e.premio.data() + e.premio.size(), idJugador);
  // The prize counts as a player when the whole text is a positive number: "37" does, while
  // "nulo", "0" and "37x" do not. Checking p against the end is what rejects the last one, because
  // from_chars accepts leading digits and stops at the rest.
  const bool isPlayer =
      ec == std::errc() && p == e.premio.data() + e.premio.size() && idJugador > 0;
  Manager* m = Game().FindPart<Manager>();
  const Jugador* player = isPlayer && m ? m->RecuperarJugadorActual(idJugador) : nullptr;
  if (player) {
    faceSprite->SetSprite(std::string(kFootballerAtlas), OurHead(*player));
    spCuerpo->SetSprite(std::string(kFootballerAtlas), OurBody(*player));
    faceSprite->SetActive(true);
    spCuerpo->SetActive(true);
    lbExtra->SetKey("nuevo");
    lbExtra->SetActive(true);
    PlacePrizes(premios, true);
  } else if (e.premio == "0" && e.premioBotella > 0) {
    spExtra->SetSprite("Menu", std::string(BLUE_BOTTLE_SPRITE));
    spExtra->SetActive(true);
    lbExtra->SetText(std::to_string(e.premioBotella));
    lbExtra->SetActive(true);
    PlacePrizes(premios, true);
  } else {
    // "nulo" (the prize is spent), "0" without bottles, or a player id the
    // list no longer knows: only power and coins are at stake.
    PlacePrizes(premios, false);
    extraPrizeGroup->SetActive(false);
  }
}

// Opens the match window for one team of the map and makes that team the manager's current rival.
// The map stays active below it.
void GUIMenuLogic::ShowPanelVentana(int idEquipo, const std::string& numeroPartido) {
  Manager* m = Game().FindPart<Manager>();
  if (!m || !pnWindow) return;
  tipoPanel = panelActual::esPanelVentana;
  const MatchWindow& v = matchWindow;
  const PrizeRow& premios = v.prizes;
  // The window is reused for every match, so the variable parts are hidden and the extra group is
  // switched on again, as the previous match may have turned it off. This has to happen before
  // ShowExtraReward.
  for (ui::Widget* w : {static_cast<ui::Widget*>(premios.face), static_cast<ui::Widget*>(premios.body),
                        premios.powerGroup, premios.coinsGroup, static_cast<ui::Widget*>(premios.extra),
                        static_cast<ui::Widget*>(premios.extraLabel)}) {
    w->SetActive(false);
  }
  premios.extraGroup->SetActive(true);
  if (btPlayPanelVentana) btPlayPanelVentana->SetFunction(MenuButton::MenuButtonFunction::GoToMatch);
  pnWindow->SetActive(true);
  if (auto* p = v.window->GetBehaviour<ui::Popup>()) p->Open();
  m->HandOverTournamentMatch(Game().Part<GameStore>().store().RecuperarEquipo(idEquipo));
  m->isPartidoGanado = true;
  // Read back after the hand-over, so the window shows the same team the match will get.
  equipoJugador = m->equipoActual;

  v.title->SetText(numeroPartido);
  v.teamName->SetText(equipoJugador.nombre);
  v.badge->SetSprite(std::string(kCrestAtlas), CrestOf(equipoJugador));
  premios.ShowTicks(false);

  ShowExtraReward(equipoJugador);

  premios.powerGroup->SetActive(true);
  premios.coinsGroup->SetActive(true);
  premios.powerLabel->SetText(std::to_string(equipoJugador.poder));
  premios.power->SetSprite("Menu", PowerSprite(equipoJugador.dificultad));
  premios.coinsLabel->SetText(std::to_string(equipoJugador.cantidadPremio));
  premios.coins->SetSprite("Menu", CoinsSprite(equipoJugador.dificultad));

  // A spent prize is shown as collected: ShowExtraReward has already removed the extra group, and
  // the ticks go back on over the ones cleared above.
  if (equipoJugador.premio == "nulo") premios.ShowTicks(true);
}

void GUIMenuLogic::HidePanelVentana() {
  if (pnWindow) pnWindow->SetActive(false);
  tipoPanel = panelActual::esPanelMapa;
}

void GUIMenuLogic::GoToMatch() {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  m->esOnline = false;
  m->CargarEscena(Manager::SCENE_GESTION_EQUIPO);
}

// Takes a new player straight to the match, without the team management scene that GoToMatch goes
// through. The rival is fixed, and is handed over before the scene is loaded.
void GUIMenuLogic::JugarPorPrimeraVez() {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  constexpr int kFirstRival = 2;
  pref::MarkFirstMatchLaunched();
  // On a first run no map was ever opened: the current tournament becomes
  // the first opponent's own.
  m->HandOverTournamentMatch(Game().Part<GameStore>().store().RecuperarEquipo(kFirstRival));
  m->juegaPorPrimeraVez = true;
  equipoJugador = m->equipoActual;
  m->CargarEscena(Manager::SCENE_PARTIDO);
}

// -------------------------------------------------------------- back key

bool GUIMenuLogic::BackKey() {
  Manager* m = Game().FindPart<Manager>();
  if (m && m->esTienda) return false;
  // While the overlay is up an answer from the service is on its way and
  // will open its panel: the key is taken, as the overlay takes every press,
  // so the panel cannot pop up over a screen the player has gone back to.
  if (m && m->pnLoading && m->pnLoading->activeSelf()) return true;
  switch (tipoPanel) {
    case panelActual::esPanelMapa:
      HidePanelMapa();
      HidePanelInicio();
      ShowPanelTorneos();
      return true;
    case panelActual::esPanelMenu:
      if (messageOpen()) {
        // If a start-up notice is still waiting, closing this message opens it, so several presses
        // may be needed before the quit question can appear.
        HideMessage();
      } else {
        ShowMessageText("salir_juego");
      }
      return true;
    case panelActual::esPanelVentana:
      // This sets tipoPanel to the map, so the next press goes on to the tournament list.
      HidePanelVentana();
      if (pnMap) pnMap->SetActive(true);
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
      // Goes up one level: ShowOnline sets tipoPanel to esOnline, and the following press leaves
      // for the start panel.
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
      // Goes through the full request again, so the overlay appears and the settings are fetched
      // anew. Until the answer arrives, the check at the top of this method takes any further
      // press.
      ShowPanelEvento();
      return true;
    default:
      return false;
  }
}

}  // namespace cancha
