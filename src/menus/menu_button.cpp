/*
 * Turns a click on a menu button into a sound and a call on the menu logic. The constructor wires
 * onClick to Execute, which runs inside Guarded and switches on function_. Some cases first set
 * the match-mode flags on Manager, and some read their arguments from the button itself: its name
 * as a number, its first children as text and sprite name. Manager and AudioManager are looked up
 * at each press and skipped when absent.
 */
#include "menus/menu_button.h"

#include <charconv>

#include "career/audio_manager.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "menus/gui_menu_logic.h"
#include "platform/core/error_boundary.h"
#include "platform/core/game_context.h"

namespace cancha {

MenuButton::MenuButton(std::string name, MenuButtonFunction f, GUIMenuLogic* logic)
    : ui::Button(std::move(name)), guiLogic(logic), function_(f) {
  functionValue = static_cast<int>(f);
  inputEnabled = true;
  onClick = [this](ui::Button&) { Guarded("MenuButton", [this] { Execute(); }); };
}

void MenuButton::SetFunction(MenuButtonFunction f) {
  // Execute switches on function_ alone, so writing functionValue by itself would not change what
  // a click does; both are set together here.
  function_ = f;
  functionValue = static_cast<int>(f);
}

int MenuButton::NumberFromName() const {
  int n = 0;
  const auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name must parse: "07" gives 7, while "7a", an empty name or an overflowing number
  // gives 0, the same result as a button named "0".
  if (ec != std::errc() || p != name.data() + name.size()) return 0;
  return n;
}

void MenuButton::Sonido(std::string_view clip) const {
  if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlaySound(clip);
}

void MenuButton::Execute() {
  GUIMenuLogic* g = guiLogic;
  // Without a menu logic the press does nothing at all, not even its sound.
  if (!g) return;
  Manager* m = Game().FindPart<Manager>();
  using F = MenuButtonFunction;
  switch (function_) {
    case F::ShowTorneos:
      Sonido(AudioManager::CLIP_CONTINUAR);
      if (m) {
        // Both mode flags are cleared before either branch opens a panel or starts the first
        // match; ShowMenu below clears only esOnline.
        m->esOnline = false;
        m->esEvento = false;
      }
      if (pref::FirstMatchLaunched()) {
        g->ShowPanelTorneos();
      } else {
        g->JugarPorPrimeraVez();
      }
      break;
    case F::ShowMenu:
      Sonido(AudioManager::CLIP_CANCELAR);
      if (m) m->esOnline = false;
      g->ShowMenu();
      break;
    case F::ShowMapa:
      Sonido(AudioManager::CLIP_BOTON);
      g->ShowPanelMapa(NumberFromName(), false);
      break;
    case F::ShowVentana: {
      Sonido(AudioManager::CLIP_BOTON);
      // The first child's text goes along with the number; a missing child or one that is not a
      // label gives an empty string.
      const auto* lb = dynamic_cast<const ui::Label*>(Child(0));
      g->ShowPanelVentana(NumberFromName(), lb ? lb->text() : std::string());
      g->torneoActual = NumberFromName();
      break;
    }
    case F::HideVentana:
      Sonido(AudioManager::CLIP_CANCELAR);
      if (g->tipoPanel == GUIMenuLogic::panelActual::esPanelVentana) g->HidePanelVentana();
      break;
    case F::GoToMatch:
      Sonido(AudioManager::CLIP_CONTINUAR);
      g->GoToMatch();
      break;
    case F::ShowTorneosBack:
      Sonido(AudioManager::CLIP_CANCELAR);
      g->ShowPanelTorneos();
      break;
    case F::ShowCredits:
      g->ShowCredits();
      break;
    case F::HideCredits:
      Sonido(AudioManager::CLIP_CANCELAR);
      g->HideCredits();
      break;
    case F::TouchSound:
      g->TouchSound();
      break;
    case F::ShowEventos:
      Sonido(AudioManager::CLIP_CONTINUAR);
      g->ShowOnline();
      break;
    case F::ShowPendingMatches:
    case F::launchFromPendingPanel:
    case F::GoToManageTeam:
      // The online panels and the online match come with the online layer:
      // until then these presses only sound.
      Sonido(AudioManager::CLIP_CONTINUAR);
      break;
    case F::quitApplication:
      g->QuitApplication();
      break;
    case F::ShowWeeklyEvent:
      g->ShowPanelEvento();
      break;
    case F::HideRanking:
      Sonido(AudioManager::CLIP_CANCELAR);
      // Hides the button's grandparent, so the nesting depth matters when the layout changes.
      if (ui::Widget* p = parent(); p && p->parent()) p->parent()->SetActive(false);
      break;
    case F::ShowVentanaEvento: {
      const auto* lb = dynamic_cast<const ui::Label*>(Child(0));
      const auto* sp = dynamic_cast<const ui::Sprite*>(Child(1));
      g->ShowPanelVentanaEvento(lb ? lb->text() : std::string(), sp ? sp->spriteName : std::string());
      break;
    }
    case F::HideVentanaEvento:
      g->HidePanelVentanaEvento();
      break;
    case F::GoToMatchEvent:
      // Set before EventMatch runs, so the flag is already in place during that call.
      if (m) m->esEvento = true;
      g->EventMatch();
      break;
    case F::ShowWeeklyEventMap:
      g->ShowPanelMapaEventoLoaded();
      break;
    case F::VoltearCarta:
      Sonido(AudioManager::CLIP_BOTON);
      g->VoltearCartaFichaje();
      break;
    case F::ShowInfoEvento:
      Sonido(AudioManager::CLIP_BOTON);
      g->ShowMessageText("info_event");
      break;
    // Values without a case, such as ShowPublicidad, are ignored silently.
    default:
      break;
  }
}

}  // namespace cancha
