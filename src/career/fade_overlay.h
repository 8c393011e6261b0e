#pragma once
// FadeOverlay: the full-screen black image the game manager fades across
// scene loads (its `spFadeNegro`). It only holds the colour and alpha; the
// renderer draws it over everything while alpha > 0. Kept inactive-looking
// (alpha 0) between loads so it never hides a scene.

#include "platform/core/object.h"

namespace cancha {

namespace ui {
class Widget;
}

class FadeOverlay : public Component {
 public:
  /// Object name in the initial scene.
  static constexpr const char* NOMBRE_OBJETO = "spFadeNegro";

  float r = 0.0f, g = 0.0f, b = 0.0f;
  /// 0 transparent .. 1 opaque.
  float alpha = 0.0f;
  /// The full-screen widget that shows it, when there is a canvas.
  ui::Widget* imagen = nullptr;

  void Update() override;
};

/// Object name of the loading panel in the initial scene (shown by activation).
inline constexpr const char* NOMBRE_PANEL_CARGA = "pnLoading";

}  // namespace cancha
