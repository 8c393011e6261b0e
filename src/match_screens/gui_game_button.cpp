/*
 * Ties the match buttons to the in-game screen logic and the player controller. A plain game
 * button passes its click to GUIIngameLogic::Dispatch, while a special button stores its habilidad
 * in the controller. The Refresh methods copy the current action or ability into the labels and
 * the icon, and leave out widgets that are not set.
 */
#include "match_screens/gui_game_button.h"

#include "platform/ui/theme.h"

#include "match/game_logic.h"
#include "match/player_controller.h"
#include "match_screens/gui_ingame_logic.h"
#include "platform/core/engine.h"
#include "platform/core/error_boundary.h"

namespace cancha {

GUIGameButton::GUIGameButton(std::string name, GameButtonFunction f) : ui::Button(std::move(name)) {
  SetFunction(f);
  inputEnabled = true;
  // The handler captures this, so the button must stay at the same address for as long as onClick
  // can fire.
  onClick = [this](ui::Button&) { OnClick(); };
}

void GUIGameButton::OnClick() {
  // An assigned gui wins; otherwise the current engine's context is searched on each click, and
  // the result is not stored. With neither, the click does nothing.
  GUIIngameLogic* g = gui;
  if (!g) {
    Engine* e = Engine::CurrentOrNull();
    g = e ? e->context().FindPart<GUIIngameLogic>() : nullptr;
  }
  if (!g) return;
  // A click is an engine callback boundary: a failing store write is logged
  // and the screen goes on with the state it had.
  Guarded("GUIGameButton", [&] { g->Dispatch(*this); });
}

void GUIGameButton::DrawSelf(Renderer& r, const Rect& d, float alpha) {
  // The base button is drawn first so that the key text lies on top of it.
  ui::Button::DrawSelf(r, d, alpha);
  if (tecla.empty()) return;
  // The shortcut sits in the button's top-left corner, so the keyboard
  // player sees which key presses what.
  TextStyle st;
  st.fontSize = 16;
  st.color = ui::theme::kButtonKeyText.WithAlpha(alpha);
  st.align = TextAlign::Left;
  r.DrawText("[" + tecla + "]", {d.x + 4.0f, d.y + 11.0f}, st);
}

namespace {
// Gives null when any link of the chain is missing, so callers need a single test.
PlayerController* ControllerOf(GUIIngameLogic* g) {
  GameLogic* gl = g ? g->gl() : nullptr;
  return gl ? gl->playerController : nullptr;
}
}  // namespace

// Without a controller or a name label nothing changes, not even the icon and the cost.
void BotonAccion::Refresh() {
  PlayerController* pc = ControllerOf(guiLogic);
  if (!pc || !lbNombreAccion) return;
  lbNombreAccion->SetActive(false);
  const char* key = nullptr;
  const char* icon = nullptr;
  // These amounts only feed the label: Chutar shows "-10", the other listed actions "-5".
  int coste = 0;
  switch (pc->tipoAccion) {
    case TiposAccion::Pasar: key = "Pass"; icon = GUIIngameLogic::SPRITE_ICONO_PASAR; coste = 5; break;
    case TiposAccion::Regatear: key = "Dribble"; icon = GUIIngameLogic::SPRITE_ICONO_REGATEAR; coste = 5; break;
    case TiposAccion::Chutar: key = "Shoot"; icon = GUIIngameLogic::SPRITE_ICONO_CHUTAR; coste = 10; break;
    case TiposAccion::Entrada: key = "Entrada"; icon = GUIIngameLogic::SPRITE_ICONO_ENTRAR; coste = 5; break;
    case TiposAccion::PorteroAtajar: key = "Atajar"; icon = GUIIngameLogic::SPRITE_ICONO_ATRAPAR; coste = 5; break;
    // An action without a case leaves key null, so the name, icon and cost are not rewritten.
    default: break;
  }
  if (key) {
    lbNombreAccion->SetKey(key);
    if (spIconoAccion) spIconoAccion->SetSprite(guiLogic->atlasGame, icon);
    if (lbCosteEnergia) lbCosteEnergia->SetText("-" + std::to_string(coste));
  }
  lbNombreAccion->SetActive(true);
}

void BotonEspecial::Refresh() {
  if (lbCosteEnergia && habilidad) lbCosteEnergia->SetText("-" + std::to_string(habilidad->energia));
}

void BotonEspecial::OnClick() {
  // A null habilidad is stored too, which clears an earlier choice.
  if (PlayerController* pc = ControllerOf(guiLogic)) pc->habilidadUsada = habilidad;
}

}  // namespace cancha
