#pragma once
// Decorations of the menu screens: small widget behaviours that move things
// about and decide nothing. A panel that slides in when its button is
// clicked, the rolling credits, and a panel kept one parent-width to the
// side of its parent (the start of a slide from the right).

#include <optional>

#include "platform/core/vec2.h"
#include "platform/ui/widget.h"

namespace cancha {

/// On its button's click, tweens `panel` to `PosicionFinal` in 0.2 s.
class AnimarMenu : public ui::Behaviour {
 public:
  static constexpr float DURATION = 0.2f;
  ui::Widget* panel = nullptr;
  Vec2 PosicionFinal;
  /// Where the panel starts each slide from; none: from where it is.
  std::optional<Vec2> PosicionInicial;
  /// Called by the button's click (after its own function has run).
  void ButtonClick();
};

/// Moves its widget up by `scrollSpeed` UI units per second. With
/// `restartHeight` set, a widget that has risen past it comes round to
/// `vueltaY` (or, unset, `startY`), so the credits roll on rather than run out.
class AutoScroll : public ui::Behaviour {
 public:
  float scrollSpeed = 40.0f;
  float startY = 0.0f;
  std::optional<float> restartHeight;
  std::optional<float> vueltaY;
  /// Puts the widget back at its start.
  void Rewind();
  void Update(float scaledDt, float unscaledDt) override;
};

/// Every frame: its widget's width becomes its parent's width and its local
/// x that same width, so it sits just beyond the parent's right edge
/// however the parent is sized.
class CalculatePanelPosition : public ui::Behaviour {
 public:
  void Update(float scaledDt, float unscaledDt) override;
};

}  // namespace cancha
