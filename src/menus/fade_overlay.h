#pragma once
// FadeOverlay: the full-screen black image the game manager fades across
// scene loads (its `spFadeNegro`). It only holds the colour and alpha; the
// renderer draws it over everything while alpha > 0. Kept inactive-looking
// (alpha 0) between loads so it never hides a scene.

#include "career/screen_hooks.h"
#include "platform/core/object.h"

namespace cancha {

namespace ui {
class Widget;
}

class FadeOverlay : public Component, public FadeScreen {
 public:
  /// Object name in the initial scene.
  static constexpr const char* kObjectName = "spFadeNegro";
  static_assert(FadeScreen::GAME_OBJECT_NAME == kObjectName);

  float r = 0.0f, g = 0.0f, b = 0.0f;
  /// 0 transparent .. 1 opaque.
  float alpha = 0.0f;
  /// The full-screen widget that shows it, when there is a canvas.
  ui::Widget* image = nullptr;

  float Alpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }

  void Update() override;
};

}  // namespace cancha
