/*
 * Connects a button of the management screen to the screen logic and dispatches its clicks by
 * function value. The constructor installs three handlers, all run inside Guarded: a click goes to
 * Execute, while press and release matter only to the level-up button, which works for as long as
 * it is held. Execute plays a sound for some functions, hands over the button's own fields such as
 * price, player id or kit number, and leaves the work to GUIGestionLogic. Without a logic pointer
 * a button does nothing.
 */
#include "management/gestion_button.h"

#include "platform/ui/theme.h"

#include <charconv>

#include "career/audio_manager.h"
#include "career/screen_hooks.h"
#include "platform/core/engine.h"
#include "management/gui_gestion_logic.h"
#include "platform/core/error_boundary.h"
#include "platform/core/game_context.h"

namespace cancha {
namespace {

// The audio part is looked up at each call and may be absent; the click then does its work in
// silence.
void PlayClip(std::string_view clip) {
  if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlaySound(clip);
}

// The red-bottle price is the number its offer shows; any other text buys
// nothing rather than something at a made-up price.
bool ReadPrice(const ui::Label* l, int& price) {
  if (!l) return false;
  const std::string t = l->text();
  // from_chars stops at the first character that is no digit, so the end check rejects partly
  // numeric text: "50" gives 50, while "50 x" stops after two characters and fails. Empty text and
  // numbers too large for an int fail through the error code. A minus sign does pass; BuyRedBottle
  // turns negative prices away.
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), price);
  return ec == std::errc() && p == t.data() + t.size();
}

}  // namespace

GestionButton::GestionButton(std::string name, MenuButtonFunction f, GUIGestionLogic* logic)
    : ui::Button(std::move(name)), guiLogic(logic), function_(f) {
  // function_ drives the dispatch and functionValue mirrors it as a number. SetFunction also
  // writes both, so change them only through it.
  functionValue = static_cast<int>(f);
  // The handlers capture this, so they are valid only while this object lives.
  onClick = [this](ui::Button&) { Guarded("GestionButton", [this] { Execute(); }); };
  onPress = [this](ui::Button&) {
    // The function is read at the moment of the press, so a change through SetFunction counts at
    // once. Press and release belong together: PressLevelUp makes the button non-interactable and
    // ReleaseLevelUp restores it.
    if (function_ == MenuButtonFunction::UpLevel && guiLogic) {
      Guarded("GestionButton", [this] { guiLogic->PressLevelUp(*this); });
    }
  };
  onRelease = [this](ui::Button&) {
    if (function_ == MenuButtonFunction::UpLevel && guiLogic) {
      Guarded("GestionButton", [this] { guiLogic->ReleaseLevelUp(*this); });
    }
  };
}

void GestionButton::SetFunction(MenuButtonFunction f) {
  function_ = f;
  functionValue = static_cast<int>(f);
}

std::string_view GestionButton::AttributeName(TipoAtributo a) {
  // These strings must match the ones SubirAtributo compares with.
  switch (a) {
    case TipoAtributo::velocidad: return "velocidad";
    case TipoAtributo::defensa: return "defensa";
    case TipoAtributo::pase: return "pase";
    case TipoAtributo::regate: return "regate";
    case TipoAtributo::disparo: return "disparo";
  }
  return {};
}

void GestionButton::Execute() {
  GUIGestionLogic* g = guiLogic;
  if (!g) return;
  using F = MenuButtonFunction;
  switch (function_) {
    case F::HideInitPanel:
    case F::ShowMenu:
      PlayClip(AudioManager::CLIP_CANCELAR);
      g->HidePanelMercado();
      break;
    case F::ShowPanelSubirNivel: g->ShowPanelSubirNivel(); break;
    case F::HidePanelSubirNivel: g->HidePanelSubirNivel(); break;
    case F::GoToMatch:
      PlayClip(AudioManager::CLIP_CONTINUAR);
      // Switched off before the scene change is asked for, so a second click cannot ask for it
      // again.
      inputEnabled = false;
      g->GoToMatch();
      break;
    case F::UpAtributo: g->SubirAtributo(AttributeName(Atributo)); break;
    case F::FillBlueBottle: g->FillBlueBottle(); break;
    case F::BuyRedBottle: {
      int price = 0;
      if (ReadPrice(lbPrecioBottle, price)) g->BuyRedBottle(price);
      break;
    }
    case F::HidePanelBottle: g->HidePanelBottle(); break;
    case F::GoToMenu:
      PlayClip(AudioManager::CLIP_CANCELAR);
      g->GoToMenu();
      break;
    case F::FillRedBottle: g->FillRedBottle(); break;
    case F::HideMessageWindowPanel:
      PlayClip(AudioManager::CLIP_CANCELAR);
      g->HideMessageWindowPanel();
      break;
    case F::VoltearCartaJugador:
      PlayClip(AudioManager::CLIP_BOTON);
      g->VoltearCartaGestion();
      break;
    case F::ShowPanelEquipaciones:
      g->showEquipaciones();
      // The tiles are refreshed from the stored ownership each time the panel opens.
      g->CheckEquipaciones();
      break;
    case F::HidePanelEquipaciones: g->hidePanelEquipaciones(); break;
    case F::ComprarEquipacion:
      g->comprarEquipacion(precioequipacion, numEquipacion);
      g->CheckEquipaciones();
      break;
    case F::GoToOnlineMatch:
      PlayClip(AudioManager::CLIP_CONTINUAR);
      g->GoToMatchOnline();
      break;
    case F::ShowVideoReward: g->ShowVideoReward(); break;
    case F::HideVideoReward: g->HideVideoReward(); break;
    case F::positions: g->NextFormation(*this); break;
    case F::HideRewardCanvas: g->rewardsToCanvas.HideRewardCanvas(); break;
    case F::ShowVersus: g->ShowPanelVersus(); break;
    case F::HideVersus: g->HidePanelVersus(); break;
    case F::SkipMatch: {
      // Offline is said once the check answers; online there is nothing
      // more to do here. The screen may be gone by then: looked up again.
      Engine* e = &g->engine();
      // Only the engine pointer is captured: the answer must not touch g or this button, which may
      // no longer exist.
      const auto answer = [e](bool isConnected) {
        if (isConnected) return;
        if (GUIGestionLogic* gl = e->context().FindPart<GUIGestionLogic>()) gl->ShowMessage("check_internet");
      };
      if (RemoteEvent* remoto = e->context().FindPart<RemoteEvent>()) {
        remoto->CheckConnection(answer);
      } else {
        // With no part to ask, the answer is given at once as offline, so the message still
        // appears.
        answer(false);
      }
      break;
    }
    case F::ShowMarket:
      PlayClip(AudioManager::CLIP_BOTON);
      g->ShowPanelMercado();
      g->ShowBuy(true);
      break;
    case F::ShowPlayerDetails: g->ShowPlayerDetails(IdJugador); break;
    case F::FiltrarStar:
      // The logic gets the state from before this click. Starting at false, the first click passes
      // false and then turns the button grey; the second passes true and brings the normal colour
      // back.
      g->FiltrarStar(TotalEstrellas, estrellaActiva);
      estrellaActiva = !estrellaActiva;
      // Off (grey) while that star class is hidden.
      color = estrellaActiva ? ui::theme::kStarFilterOff : ui::theme::kStarFilter;
      break;
    case F::BuyPlayer: g->BuyPlayer(IdJugador, false); break;
    case F::SellPlayer: g->SellPlayer(IdJugador); break;
    case F::UnlockFichaje: g->UnlockFichaje(torneoFichaje, poderAumentado); break;
    case F::ShowBuy:
      PlayClip(AudioManager::CLIP_BOTON);
      g->ShowBuy();
      break;
    case F::ShowSell:
      PlayClip(AudioManager::CLIP_BOTON);
      g->ShowSell();
      break;
    case F::VoltearCartaFichaje:
      PlayClip(AudioManager::CLIP_BOTON);
      g->VoltearCartaFichaje2();
      break;
    // FillCard (4) and UpLevel (6) act on press, not on click; the rest do
    // nothing by design.
    default: break;
  }
}

}  // namespace cancha
