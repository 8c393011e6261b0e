#include "menus/fade_overlay.h"

#include "platform/ui/widget.h"

namespace cancha {

void FadeOverlay::Update() {
  if (!imagen) return;
  imagen->color = Color{r, g, b, 1.0f};
  imagen->alpha = alpha;
  // Fully transparent: take it out of drawing altogether.
  imagen->SetActive(alpha > 0.0f);
}

}  // namespace cancha
