#include "menus/fade_overlay.h"

#include "platform/ui/widget.h"

namespace cancha {

void FadeOverlay::Update() {
  if (!image) return;
  image->color = Color{r, g, b, 1.0f};
  image->alpha = alpha;
  // Fully transparent: take it out of drawing altogether.
  image->SetActive(alpha > 0.0f);
}

}  // namespace cancha
