/*
 * Paints a ShapeSprite according to its shape: flat fills for bars, frames and strips, a picture
 * from the art set for stars. For frames and stars the sprite name is read as state: "selected" in
 * it picks the highlight, and its last character gives the number of stars lit.
 */
#include "management/shape_sprite.h"

#include "platform/ui/theme.h"

#include <algorithm>
#include <string_view>

namespace cancha {
namespace {

Color Faded(Color c, float a) { return Color{c.r, c.g, c.b, c.a * a}; }

}  // namespace

void ShapeSprite::DrawSelf(Renderer& r, const Rect& d, float a) {
  switch (shape) {
    case Shape::Bar: {
      const float f = std::clamp(fillAmount, 0.0f, 1.0f);
      if (f > 0.0f) r.FillRect(Rect{d.x, d.y, d.w * f, d.h}, Faded(color, a));
      return;
    }
    case Shape::Frame: {
      const bool selected = std::string_view(spriteName).find("selected") != std::string_view::npos;
      r.FillRect(d, Faded(selected ? ui::theme::kSlotChosen : ui::theme::kSlot, a));
      r.OutlineRect(d, Faded(selected ? ui::theme::kTabMark : ui::theme::kSlotEdge, a), selected ? 4.0f : 2.0f);
      return;
    }
    case Shape::Strip: r.FillRect(d, Faded(color, a)); return;
    case Shape::Stars: {
      // The art set's strip of five stars, the player's lit, kept 5:1.
      const int n = spriteName.empty() ? 0 : std::clamp(spriteName.back() - '0', 0, 5);
      // In a 100 by 30 rect the height is min(30, 20) = 20, so the strip measures 100 by 20 and
      // starts 5 down.
      const float h = std::min(d.h, d.w / 5.0f);
      const Rect strip{d.x + (d.w - h * 5.0f) * 0.5f, d.y + (d.h - h) * 0.5f, h * 5.0f, h};
      SpriteStyle style;
      style.tint = Color::White().WithAlpha(a);
      r.DrawSprite("Gestion", "gui_manage_card_base_stars_0" + std::to_string(n), strip, style);
      return;
    }
  }
}

}  // namespace cancha
