/*
 * Judges each text of a recorded frame on its own: the calls before it are replayed in draw order,
 * those covering its middle are folded into one opaque colour, the text is blended over that, and
 * the ratio of the two is compared with the limit.
 */
#include "platform/render/contrast.h"

#include <algorithm>
#include <cmath>

namespace cancha {
namespace {

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }

// The clamp stops a stray alpha from pushing the mix past either colour, and the result is opaque,
// so layers can be folded one after another: white at 0.25 over black gives a grey of 0.25.
Color Over(Color top, Color below) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

bool Contains(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.Right() && p.y >= r.y && p.y <= r.Bottom(); }

}  // namespace

// Taking the larger luminance on top makes the argument order irrelevant; white against black
// gives 1.05 / 0.05 = 21.
float ContrastRatio(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<LowContrastText> LowContrastTexts(const std::vector<DrawCall>& calls, Color clear, float minRatio) {
  std::vector<LowContrastText> out;
  for (size_t i = 0; i < calls.size(); ++i) {
    const DrawCall& t = calls[i];
    if (t.kind != DrawCall::Kind::Text || t.color.a < 0.2f || t.name.find_first_not_of(' ') == std::string::npos) {
      continue;
    }
    const Vec2 middle{t.rect.x + t.rect.w * 0.5f, t.rect.y + t.rect.h * 0.5f};
    Color behind = clear;
    behind.a = 1.0f;
    // Stopping before i matters: whatever is drawn after the text is not behind it.
    for (size_t k = 0; k < i; ++k) {
      const DrawCall& f = calls[k];
      // A sprite's own picture is unknown here: only a tinted one says its colour.
      const bool tinted = f.kind == DrawCall::Kind::Sprite && !(f.color.r == 1 && f.color.g == 1 && f.color.b == 1);
      const bool fill = f.kind == DrawCall::Kind::FillRect || f.kind == DrawCall::Kind::Ellipse || tinted;
      if (fill && Contains(f.rect, middle)) behind = Over(f.color, behind);
    }
    const Color seen = Over(t.color, behind);
    const float ratio = ContrastRatio(seen, behind);
    if (ratio < minRatio) out.push_back({t.name, ratio, t.color, behind});
  }
  return out;
}

}  // namespace cancha
