#pragma once
// ShapeSprite: the card and slot chrome of the management screen (frames,
// bars) drawn from plain shapes, and the star strip from the art set. The sprite names stay what
// the screen sets (tests and later art read them), but these pictures are
// ours to draw: a placeholder picture per frame name would only be noise.
//
// Not for: faces, bodies, crests and kits; those stay real sprites.

#include "platform/ui/widgets.h"

namespace cancha {

class ShapeSprite : public ui::Sprite {
 public:
  enum class Shape {
    Bar,    ///< a bar filled from the left by fillAmount, in the widget colour
    Frame,  ///< a slot frame; "..._selected_base" draws it highlighted
    Strip,  ///< a flat strip in the widget colour
    Stars,  ///< the art set's five-star strip, "..._stars_0N" of them lit
  };
  explicit ShapeSprite(std::string name = {}, Shape shape = Shape::Strip) : ui::Sprite(std::move(name)), shape(shape) {}
  Shape shape;
  void DrawSelf(Renderer& r, const Rect& d, float alpha) override;
};

}  // namespace cancha
