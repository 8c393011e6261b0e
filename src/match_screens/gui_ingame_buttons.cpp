// The match buttons' dispatch table, the keyboard, the pause panel and the
// scoreboard header.

#include <string>

#include "career/manager.h"
#include "career/team_art.h"
#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/jugador_campo.h"
#include "match/player_controller.h"
#include "match_screens/gui_ingame_logic.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"

namespace cancha {

namespace {

// Walks the tree depth first and adds a button before the buttons inside it. An inactive or
// destroyed widget ends its whole branch, so nothing under a hidden panel is collected. A button
// with `interactable` or `inputEnabled` off is left out, but its children are still visited.
void CollectButtons(ui::Widget& w, std::vector<GUIGameButton*>& out) {
  if (!w.activeSelf() || w.isDestroyed()) return;
  if (auto* b = dynamic_cast<GUIGameButton*>(&w); b && b->interactable && b->inputEnabled) out.push_back(b);
  for (const auto& c : w.children()) CollectButtons(*c, out);
}

}  // namespace

// ===========================================================================
// Dispatch
// ===========================================================================

void GUIIngameLogic::Dispatch(GUIGameButton& button) {
  GameLogic* g = gl();
  PlayerController* pc = g ? g->playerController : nullptr;
  using F = GameButtonFunction;
  const F f = button.function();
  // Functions that need a running match.
  const bool needsMatch = f == F::Sacar || f == F::Esperar || f == F::Continuar ||
                               f == F::Regatear || f == F::Pasar || f == F::Chutar ||
                               f == F::Accion || f == F::Despejar || f == F::Atrapar ||
                               f == F::Aguantar || f == F::Entrar || f == F::PaseRapido ||
                               f == F::ChuteRapido || f == F::SeleccionJugadorPase;
  // The cases listed in needsMatch use g and pc without testing them again. A new case that
  // dereferences either pointer has to join the list, or a click without a match would go through
  // null.
  if (needsMatch && (!g || !pc)) return;
  switch (f) {
    case F::Sacar: pc->BotonSacarPulsado(); break;
    case F::Esperar:
      // While isEntrada is set the press is dropped before the sound, so the player hears nothing
      // for it.
      if (g->isEntrada) break;
      PlaySound(CLICK_SOUND);
      pc->BotonMostrarAccionesPulsado();
      break;
    case F::ShowPausa: ShowPanelPausa(); break;
    case F::SeleccionJugadorPase: {
      PlaySound(CLICK_SOUND);
      for (JugadorCampo* jc : g->jugadoresEquipoJugador) {
        // A radar marker's name is the field number as text: the marker "7" selects the player
        // whose numerocampo() is 7. When no player matches, the click sound is all that happens.
        if (std::to_string(jc->numerocampo()) == button.name) {
          SeleccionarJugadorPase(&button, jc);
          break;
        }
      }
      break;
    }
    // ShowCampoAcciones also serves as a neutral start value: the action buttons get their real
    // function later through SetFunction, and the buttons that close the message window and the
    // reward card replace onClick instead.
    case F::ShowCampoAcciones:
    case F::VoltearCartaJugador:
    case F::AccionNormal: break;
    case F::Continuar:
      PlaySound(CLICK_SOUND);
      pc->BotonContinuarPulsado();
      break;
    case F::Regatear:
      // Cleared before the controller is called, so that its handling of the press already runs
      // with the flag down.
      g->isEntrada = false;
      PlaySound(CLICK_SOUND);
      pc->BotonRegatearPulsado();
      break;
    case F::Pasar:
      PlaySound(CLICK_SOUND);
      g->isEntrada = false;
      pc->MostrarAccionesPasar();
      break;
    case F::Chutar:
      g->isEntrada = false;
      PlaySound(CLICK_SOUND);
      pc->MostrarAccionesChutar();
      break;
    case F::Accion: {
      // What the button carries decides the kind of action. With a BotonEspecial its power is
      // first stored as the controller's choice and then passed on; without one the controller
      // gets nullopt, the plain action.
      BotonEspecial* esp = button.GetBehaviour<BotonEspecial>();
      if (esp) {
        esp->OnClick();
        pc->BotonAccionPulsado(esp->habilidad);
      } else {
        pc->BotonAccionPulsado(std::nullopt);
      }
      break;
    }
    case F::Atras:
      PlaySound(CANCEL_SOUND);
      Atras();
      break;
    case F::HidePausa: HidePanelPausa(); break;
    case F::GoToMenu:
      PlaySound(EVENT_SOUND);
      GoToMenu();
      break;
    case F::Despejar:
      PlaySound(CLICK_SOUND);
      pc->BotonDespejarPulsado();
      break;
    case F::Atrapar:
      PlaySound(CLICK_SOUND);
      pc->BotonAtraparPulsado();
      break;
    case F::Aguantar:
      PlaySound(CLICK_SOUND);
      pc->Aguantar();
      break;
    case F::Entrar:
      PlaySound(CLICK_SOUND);
      pc->BotonEntrarPulsado();
      break;
    case F::Ganado: PlaySound(EVENT_SOUND); break;
    case F::Perdido:
      PlaySound(EVENT_SOUND);
      GoToMenu();
      break;
    case F::GoToMenuFinish:
      PlaySound(EVENT_SOUND);
      GoToMainMenu();
      break;
    case F::ExitGame:
      PlaySound(CLICK_SOUND);
      ExitGame();
      break;
    case F::SwitchControl:
      if (!button.interactable) break;
      PlaySound(CLICK_SOUND);
      SwitchControl();
      break;
    case F::RestoreEnergy:
      if (!button.interactable) break;
      PlaySound(BOTTLE_SOUND);
      RestoreEnergy();
      break;
    case F::RestartMatch: RestartMatch(); break;
    case F::ObtenerRecompnesas:
      FinalizarPartido();
      GetRewards();
      break;
    case F::PaseRapido:
      g->isEntrada = false;
      PlaySound(CLICK_SOUND);
      pc->BotonPaseRapidoPulsado();
      // Written after the controller's call, so this value replaces whatever that call may have
      // left in the field.
      if (g->iaController) g->iaController->accion = TiposAccion::Pasar;
      break;
    case F::ChuteRapido:
      g->isEntrada = false;
      PlaySound(CLICK_SOUND);
      pc->BotonChuteRapidoPulsado();
      if (g->iaController) g->iaController->accion = TiposAccion::Chutar;
      break;
    case F::SkipMatch: {
      // The answer comes later (the check never holds the frame); the pause
      // screen may be gone by then, so it is looked up again.
      Engine* e = &engine();
      // Captures just the engine, neither the screen nor the button, because both may be destroyed
      // before a late answer arrives. With a connection but no Manager the answer changes nothing.
      const auto answer = [e](bool isConnected) {
        GUIIngameLogic* gui = e->context().FindPart<GUIIngameLogic>();
        if (!gui) return;
        if (!isConnected) {
          gui->ShowMessageText("check_internet");
        } else if (Manager* m = gui->manager()) {
          m->tipoReward = "match";
        }
      };
      // Three sources in order: isOnlineNow, when set, answers at once; otherwise a RemoteEvent
      // answers through the callback; with neither, the game counts as offline.
      if (isOnlineNow) {
        answer(isOnlineNow());
      } else if (RemoteEvent* remoto = e->context().FindPart<RemoteEvent>()) {
        remoto->CheckConnection(answer);
      } else {
        answer(false);
      }
      break;
    }
  }
}

// ===========================================================================
// Keyboard and pointer
// ===========================================================================

std::vector<GUIGameButton*> GUIIngameLogic::PressableButtons() const {
  // Only the topmost open layer takes presses, as its backdrop takes the
  // pointer: the pause panel, then the reward card, the signing panel, the
  // end panel, and the match screen itself.
  ui::Widget* layer = pnHUD;
  // The order of these tests is the priority, and the first active layer wins. If the pause panel
  // and the end panel are both active, the buttons of the pause panel are the ones returned.
  if (matchRewardCard.card && matchRewardCard.card->activeInHierarchy()) {
    layer = matchRewardCard.card;
  } else if (pnPausa->activeInHierarchy()) {
    layer = pnPausa;
  } else if (ventanaMensaje && ventanaMensaje->activeInHierarchy()) {
    layer = ventanaMensaje;
  } else if (pnFichaje->activeInHierarchy()) {
    layer = pnFichaje;
  } else if (pnFinPartido->activeInHierarchy()) {
    layer = pnFinPartido;
  }
  std::vector<GUIGameButton*> out;
  // Reached with a hidden layer when no panel is open and pnHUD itself, or a parent of it, is
  // inactive. The list is then empty and no key presses anything.
  if (!layer->activeInHierarchy()) return out;
  CollectButtons(*layer, out);
  return out;
}

bool GUIIngameLogic::PressMatchKey(std::string_view tecla) {
  // The first button in tree order that shows the key is pressed and the search stops, so at most
  // one button reacts. The list is a copy made beforehand, so a click may open or close panels
  // freely.
  for (GUIGameButton* b : PressableButtons()) {
    if (b->tecla != tecla) continue;
    if (b->onClick) b->onClick(*b);
    return true;
  }
  return false;
}

void GUIIngameLogic::HandleInput(const InputEvent& e) {
  if (e.type == InputEvent::Type::Text) {
    // One press per digit in the text, so "12" presses "1" and then "2"; other characters press
    // nothing here. The event is still passed to the UI system afterwards.
    for (char c : e.text) {
      if (c >= '0' && c <= '9') PressMatchKey(std::string(1, c));
    }
    ui_->Handle(e);
    return;
  }
  // Enter, Tab and Backspace are taken by the key widget on the next frame,
  // as they are when the window dispatches to the canvas.
  ui_->Handle(e);
}

void GUIIngameLogic::Draw(Renderer& r) const { ui_->Draw(r); }

// ===========================================================================
// Pause
// ===========================================================================

void GUIIngameLogic::ShowPanelPausa() {
  // Scale 0 holds scaled time until HidePanelPausa puts it back to 1, so the two have to stay
  // paired. Without a match the panel still opens, with the crests and scores it had before.
  engine().SetTimeScale(0.0f);
  GameLogic* g = gl();
  lbPausaPlayerName->SetText(UserTeamName());
  if (g) {
    spPausaPlayerEscudo->SetSprite(std::string(kCrestAtlas), CrestOf(g->equipoJugador));
    lbPausaPlayerScore->SetText(std::to_string(g->golesJugador));
    lbPausaOpponentScore->SetText(std::to_string(g->golesCPU));
  }
  if (!esOnline() && !esEvento()) {
    if (g) {
      lbPausaOpponentName->SetText(g->equipoCPU.nombre);
      spPausaOpponentEscudo->SetSprite(std::string(kCrestAtlas), CrestOf(g->equipoCPU));
    }
  } else {
    // An online or event match copies the name shown in the header, so a nickname drawn in Start
    // appears here too. The crest is the generic one in the rival's kit, or in kit 2 when there is
    // no match.
    lbPausaOpponentName->SetText(lbOpponentDisplayName->text());
    spPausaOpponentEscudo->SetSprite(std::string(kCrestAtlas), g ? CrestOf("escudo_online", KitNumber(g->equipoCPU.camiseta)) : CrestOf("escudo_online", 2));
    btSkipPause->SetActive(false);
  }
  pnPausa->SetActive(true);
}

void GUIIngameLogic::HidePanelPausa() {
  engine().SetTimeScale(1.0f);
  pnPausa->SetActive(false);
}

void GUIIngameLogic::BackKeyHint() {
  if (tipoPanel == panelActual::pausa) {
    HidePanelPausa();
    tipoPanel = panelActual::nothing;
  } else {
    ShowPanelPausa();
    tipoPanel = panelActual::pausa;
  }
}

// ===========================================================================
// Header
// ===========================================================================

void GUIIngameLogic::ConnectHeader(GUIIngameHeaderLogic& h) {
  // The indices repeat the order in which BuildWidgets fills headerWidgets_: 0 to 5 for the
  // offline set, 6 to 11 for the online one. Change both together. An entry of the wrong type
  // becomes null through the cast, and BuildWidgets must have run before this.
  header = &h;
  h.logic = logic;
  h.atlasEscudos = atlasEscudos;
  h.isOnlineWithoutManager = isOnlineWithoutManager;
  auto lb = [&](size_t i) { return dynamic_cast<ui::Label*>(headerWidgets_[i]); };
  auto sp = [&](size_t i) { return dynamic_cast<ui::Sprite*>(headerWidgets_[i]); };
  h.panelHeader = headerWidgets_[0];
  h.lbGolesJugador = lb(1);
  h.lbGolesCPU = lb(2);
  h.lbTiempo = lb(3);
  h.lbBlueBottle = lb(4);
  h.spEscudoOponente = sp(5);
  h.panelHeaderOnline = headerWidgets_[6];
  h.lbGolesJugadorOnline = lb(7);
  h.lbGolesCPUOnline = lb(8);
  h.lbTiempoOnline = lb(9);
  h.lbBlueBottleOnline = lb(10);
  h.spEscudoOponenteOnline = sp(11);
}

// Pads to two digits: 7 gives "07", 45 stays "45" and 100 stays "100". TIME_FORMAT has to contain
// "{0}", because replace throws when find returns npos.
std::string GUIIngameHeaderLogic::FormatClock(int minute) {
  std::string m = std::to_string(minute);
  if (m.size() == 1) m = "0" + m;
  std::string out(TIME_FORMAT);
  out.replace(out.find("{0}"), 3, m);
  return out;
}

GameLogic* GUIIngameHeaderLogic::gl() const {
  if (logic) return logic;
  Engine* e = Engine::CurrentOrNull();
  return e ? e->context().FindPart<GameLogic>() : nullptr;
}

bool GUIIngameHeaderLogic::esOnline() const {
  if (Manager* m = Game().FindPart<Manager>()) return m->esOnline;
  return isOnlineWithoutManager;
}

void GUIIngameHeaderLogic::Start() {
  const bool online = esOnline();
  if (panelHeaderOnline) panelHeaderOnline->SetActive(online);
  if (panelHeader) panelHeader->SetActive(!online);
  if (online) {
    GameLogic* g = gl();
    if (spEscudoOponenteOnline) {
      spEscudoOponenteOnline->SetSprite(std::string(kCrestAtlas), CrestOf("escudo_online", g ? KitNumber(g->equipoCPU.camiseta) : 2));
    }
  } else if (spEscudoOponente) {
    // The rival in the kit he wears on the pitch.
    Equipo rival;
    // Works on a copy, so the match's own team stays unchanged. The tournament's crest replaces
    // the team's when it is set, its kit is used just when the team has none, and "Escudo013"
    // fills in for a missing crest.
    if (GameLogic* g = gl()) rival = g->equipoCPU;
    if (Manager* m = Game().FindPart<Manager>(); m && !m->partidoActualDelTorneo.escudo.empty()) {
      rival.escudo = m->partidoActualDelTorneo.escudo;
      if (rival.camiseta.empty()) rival.camiseta = m->partidoActualDelTorneo.camiseta;
    }
    if (rival.escudo.empty()) rival.escudo = "Escudo013";
    spEscudoOponente->SetSprite(std::string(kCrestAtlas), CrestOf(rival));
  }
  RestarBotellasAzules();
  ActualizarMarcador();
  UpdateGUIHeader();
  // The direct call above fills the clock at once, since the first repeat comes after a full
  // interval. The repeat covers the clock alone; goals and bottles change through explicit calls.
  InvokeRepeating(REFRESH_NAME, REFRESH_TIME_HEADER_GUI, REFRESH_TIME_HEADER_GUI,
                  [this] { UpdateGUIHeader(); });
}

void GUIIngameHeaderLogic::UpdateGUIHeader() {
  GameLogic* g = gl();
  if (ui::Label* l = lbCurrentTime(); l && g) l->SetText(FormatClock(g->tiempoPartido));
}

void GUIIngameHeaderLogic::ActualizarMarcador() {
  GameLogic* g = gl();
  if (!g) return;
  ui::Label* gj = esOnline() ? lbGolesJugadorOnline : lbGolesJugador;
  ui::Label* gc = esOnline() ? lbGolesCPUOnline : lbGolesCPU;
  if (gj) gj->SetText(std::to_string(g->golesJugador));
  if (gc) gc->SetText(std::to_string(g->golesCPU));
}

void GUIIngameHeaderLogic::RestarBotellasAzules() {
  ui::Label* l = lbCurrentBottles();
  if (!l) return;
  // The Manager's saved player has the real count. Without a Manager the number comes from the
  // screen's bottlesWithoutManager, which RestoreEnergy lowers, and without a screen it is 0.
  if (Manager* m = Game().FindPart<Manager>()) {
    l->SetText(std::to_string(m->objetoplayer().botellasazules));
    return;
  }
  Engine* e = Engine::CurrentOrNull();
  const GUIIngameLogic* gui = e ? e->context().FindPart<GUIIngameLogic>() : nullptr;
  l->SetText(std::to_string(gui ? gui->bottlesWithoutManager : 0));
}

}  // namespace cancha
