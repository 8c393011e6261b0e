/*
 * Moves menu widgets through localPosition: AnimarMenu starts a tween per click, while the other
 * two behaviours rewrite their own widget in Update.
 */
#include "menus/menu_decorations.h"

#include "platform/ui/tween.h"

namespace cancha {

void AnimarMenu::ButtonClick() {
  if (!panel) return;
  if (PosicionInicial) panel->localPosition = *PosicionInicial;
  ui::TweenOptions o;
  o.ease = ui::Ease::OutSine;
  panel->TweenMove(PosicionFinal, DURATION, std::move(o));
}

void AutoScroll::Rewind() { widget().localPosition.y = startY; }

void AutoScroll::Update(float scaledDt, float /*unscaledDt*/) {
  ui::Widget& w = widget();
  w.localPosition.y += scrollSpeed * scaledDt;
  // Any overshoot is dropped: with restartHeight 500 and vueltaY -300, a y of 500.6 becomes
  // exactly -300.
  if (restartHeight && w.localPosition.y > *restartHeight) w.localPosition.y = vueltaY.value_or(startY);
}

void CalculatePanelPosition::Update(float /*scaledDt*/, float /*unscaledDt*/) {
  ui::Widget& w = widget();
  const ui::Widget* parent = w.parent();
  if (!parent) return;
  w.size.x = parent->size.x;
  w.localPosition.x = parent->size.x;
}

}  // namespace cancha
