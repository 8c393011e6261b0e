/*
 * Works out the geometry behind drawing: the overlap of two rectangles, the fit of the design
 * canvas into an output, and a text size guessed without a font.
 */
#include "platform/render/renderer.h"

#include <algorithm>

namespace cancha {

Rect Rect::Intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(Right(), o.Right()), y1 = std::min(Bottom(), o.Bottom());
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

Viewport Viewport::Fit(int outputW, int outputH) {
  Viewport v;
  // A zero or negative size keeps scale 1, because OutputToDesign divides by the scale.
  if (outputW <= 0 || outputH <= 0) return v;
  float sx = static_cast<float>(outputW) / kDesignWidth;
  float sy = static_cast<float>(outputH) / kDesignHeight;
  // An output of 1600 x 720 gives 1.25 and 1, so scale 1 and side bars of 160.
  v.scale = std::min(sx, sy);
  v.offsetX = (outputW - kDesignWidth * v.scale) * 0.5f;
  v.offsetY = (outputH - kDesignHeight * v.scale) * 0.5f;
  return v;
}

Rect Viewport::DesignToOutput(const Rect& r) const {
  return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale};
}

int Utf8Length(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++n;  // count lead bytes, not continuation bytes
  }
  return n;
}

Vec2 ApproximateTextSize(std::string_view utf8, int fontSize) {
  return {0.55f * fontSize * Utf8Length(utf8), 1.2f * fontSize};
}

}  // namespace cancha
