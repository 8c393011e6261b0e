#include "platform/render/placeholder_art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/render/kit_colours.h"

namespace cancha {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of UTF-8 text can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// A position at or past the end counts as no digit, so callers need not check the length first.
bool HasDigitsAfter(std::string_view s, size_t pos) {
  return pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]));
}

struct Rgb {
  uint8_t r, g, b;
};

// A small palette keeps generated art coherent: every hash picks from
// colours that sit well together instead of arbitrary RGB noise.
constexpr Rgb kTeamColours[] = {
    {200, 40, 45},  {30, 90, 180},  {245, 245, 245}, {25, 25, 30},   {250, 200, 30},
    {30, 150, 70},  {120, 50, 160}, {240, 120, 30},  {90, 180, 230}, {140, 20, 40},
    {0, 110, 110},  {200, 200, 210},
};
constexpr Rgb kSkinTones[] = {{255, 219, 172}, {241, 194, 125}, {224, 172, 105},
                              {198, 134, 66},  {141, 85, 36},   {90, 56, 37}};
constexpr Rgb kHairColours[] = {{30, 20, 15}, {80, 50, 25}, {160, 110, 50},
                                {220, 190, 110}, {120, 40, 20}, {60, 60, 60}};

// Draws into an image it does not own, which must outlive it. The shapes write pixels through
// Blend, so they may run over the border and simply get cut there.
class Canvas {
 public:
  explicit Canvas(Image& img) : img_(img) {}

  // Source-over blending with colours that are not premultiplied by alpha. A value of 200 at 0.5
  // over an opaque 100 gives 150 and stays opaque; over a fully transparent pixel it stays 200
  // with alpha 0.5. Keep `a` at 1 or below, as nothing clamps it and larger values would leave the
  // byte range.
  void Blend(int x, int y, Rgb c, float a = 1.0f) {
    if (x < 0 || y < 0 || x >= img_.width || y >= img_.height || a <= 0) return;
    uint8_t* p = img_.At(x, y);
    float da = p[3] / 255.0f;
    float oa = a + da * (1 - a);
    auto mix = [&](uint8_t src, uint8_t dst) {
      return static_cast<uint8_t>(std::lround((src * a + dst * da * (1 - a)) / std::max(oa, 1e-6f)));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255));
  }
  // The right and bottom ends are exclusive: 54 to 74 fills columns 54 to 73, and a reversed or
  // empty range draws nothing.
  void Rect(int x0, int y0, int x1, int y1, Rgb c, float a = 1.0f) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Blend(x, y, c, a);
  }
  // Ellipse with a one-pixel soft edge so the placeholders do not look jagged.
  void Ellipse(float cx, float cy, float rx, float ry, Rgb c, float a = 1.0f) {
    // The range is one pixel wider than the ellipse on each side; pixels outside it get an edge of
    // 0 and are dropped by Blend. Both radii must be above zero because they are divisors below.
    for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y) {
      for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
        float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
        float d = std::sqrt(dx * dx + dy * dy);
        // Scales the normalised distance back to roughly pixels, so opacity fades over the last
        // pixel: with radii of 10, a point at d = 0.95 gets 0.5.
        float edge = std::clamp((1.0f - d) * std::min(rx, ry), 0.0f, 1.0f);
        Blend(x, y, c, a * edge);
      }
    }
  }
  void RoundRect(int x0, int y0, int x1, int y1, int radius, Rgb c, float a = 1.0f) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // The nearest point of the rectangle shrunk by the radius. Along the straight sides only
        // one coordinate differs, and near a corner the distance runs from the corner circle's
        // centre, which rounds it. std::clamp needs its bounds in order, so each side must be at
        // least 2 * radius + 1 long.
        int cx = std::clamp(x, x0 + radius, x1 - 1 - radius);
        int cy = std::clamp(y, y0 + radius, y1 - 1 - radius);
        float dx = static_cast<float>(x - cx), dy = static_cast<float>(y - cy);
        float d = std::sqrt(dx * dx + dy * dy);
        float edge = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
        Blend(x, y, c, a * edge);
      }
    }
  }
  // Filled triangle (edges included), for arrows, bolts and speakers.
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy, Rgb c, float a = 1.0f) {
    const int x0 = static_cast<int>(std::floor(std::min({ax, bx, cx})));
    const int x1 = static_cast<int>(std::ceil(std::max({ax, bx, cx})));
    const int y0 = static_cast<int>(std::floor(std::min({ay, by, cy})));
    const int y1 = static_cast<int>(std::ceil(std::max({ay, by, cy})));
    // A cross product whose sign tells on which side of the line from p to q the point lies, and
    // which is 0 on the line.
    auto side = [](float px, float py, float qx, float qy, float x, float y) {
      return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float d1 = side(ax, ay, bx, by, px, py);
        const float d2 = side(bx, by, cx, cy, px, py);
        const float d3 = side(cx, cy, ax, ay, px, py);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
        // A pixel is outside only when the signs are mixed, so the corners may be given clockwise
        // or anticlockwise.
        if (!(neg && pos)) Blend(x, y, c, a);
      }
    }
  }
  // A thick segment with round ends.
  void Stroke(float ax, float ay, float bx, float by, float width, Rgb c, float a = 1.0f) {
    // The minimum of 1 guarantees at least one step, so the division below cannot be by zero even
    // when both ends coincide. The discs lie less than two pixels apart and overlap heavily, so an
    // alpha below 1 would build up along the stroke.
    const float len = std::max(1.0f, std::hypot(bx - ax, by - ay));
    const int steps = static_cast<int>(len);
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Ellipse(ax + (bx - ax) * t, ay + (by - ay) * t, width / 2, width / 2, c, a);
    }
  }
  // Shield outline: straight top, sides that curve into a point at the bottom.
  bool InShield(float x, float y, float x0, float y0, float w, float h) const {
    // Position as fractions of the shield's box, so the same shape serves any size.
    float u = (x - x0) / w, v = (y - y0) / h;
    if (u < 0 || u > 1 || v < 0 || v > 1) return false;
    if (v < 0.45f) return true;
    float t = (v - 0.45f) / 0.55f;
    // A quarter ellipse: the half width is 0.5 where the curve starts, 0.4 at v = 0.78 (t = 0.6)
    // and 0 at the bottom.
    float half = 0.5f * std::sqrt(std::max(0.0f, 1 - t * t));
    return std::fabs(u - 0.5f) <= half;
  }

 private:
  Image& img_;
};

// Callers pass the hash shifted by different amounts, so that one feature does not simply follow
// another.
Rgb Pick(const Rgb* table, size_t n, uint32_t h) { return table[h % n]; }
// Keep f at 1 or below, or a bright channel would no longer fit its byte.
Rgb Darker(Rgb c, float f = 0.7f) {
  return {static_cast<uint8_t>(c.r * f), static_cast<uint8_t>(c.g * f), static_cast<uint8_t>(c.b * f)};
}
Rgb Contrast(Rgb a, uint32_t h) {
  // A second colour that is visibly different from the first.
  for (uint32_t i = 0; i < 12; ++i) {
    // The table has twelve colours and 5 shares no factor with 12, so the twelve tries visit each
    // colour once, starting at a place set by the hash. The near-white after the loop is reached
    // only if none differs enough.
    Rgb b = kTeamColours[(h + i * 5) % std::size(kTeamColours)];
    int diff = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    if (diff > 200) return b;
  }
  return {245, 245, 245};
}

// Skin, hair, shirt and hair style depend on the hash alone; `front` moves only the eyes and
// mouth, so both views of one player stay recognisable.
void DrawFace(Canvas& c, uint32_t h, bool front) {
  Rgb skin = Pick(kSkinTones, std::size(kSkinTones), h);
  Rgb hair = Pick(kHairColours, std::size(kHairColours), h >> 4);
  Rgb shirt = Pick(kTeamColours, std::size(kTeamColours), h >> 8);
  // Centred on the bottom border, so only the upper half of the ellipse shows.
  c.Ellipse(64, 128, 52, 30, shirt);            // shoulders
  c.Rect(54, 86, 74, 104, Darker(skin, 0.9f));  // neck
  c.Ellipse(64, 60, 34, 40, skin);              // head
  int hairStyle = (h >> 12) % 3;
  if (hairStyle == 0) c.Ellipse(64, 32, 34, 16, hair);
  if (hairStyle == 1) c.Rect(32, 22, 96, 38, hair);
  if (hairStyle == 2) c.Ellipse(64, 36, 36, 20, hair);
  // The eyes sit at 52 and 76 from the front and at 61 and 79 in the side view, closer together
  // and moved the same way as the mouth.
  float eyeDx = front ? 12.0f : 9.0f;
  float shift = front ? 0.0f : 6.0f;  // three-quarter view looks sideways
  c.Ellipse(64 - eyeDx + shift, 60, 4, 5, {30, 30, 40});
  c.Ellipse(64 + eyeDx + shift, 60, 4, 5, {30, 30, 40});
  c.Rect(56 + static_cast<int>(shift), 80, 72 + static_cast<int>(shift), 83, {150, 60, 60});
}

void DrawCrest(Canvas& c, uint32_t h) {
  Rgb a = Pick(kTeamColours, std::size(kTeamColours), h);
  Rgb b = Contrast(a, h >> 5);
  int pattern = (h >> 10) % 3;
  for (int y = 8; y < 122; ++y) {
    for (int x = 14; x < 114; ++x) {
      if (!c.InShield(x + 0.5f, y + 0.5f, 14, 8, 100, 114)) continue;
      // A second, smaller shield inside the first; pixels between the two keep the darkened colour
      // and form the border.
      bool inner = c.InShield(x + 0.5f, y + 0.5f, 20, 14, 88, 100);
      Rgb col = Darker(a, 0.55f);
      if (inner) {
        // Pattern 0 is vertical stripes 14 pixels wide (x = 30 gives 2, the first colour; x = 45
        // gives 3, the second), 1 is two halves, 2 is a band across the middle.
        bool second = pattern == 0 ? (x / 14) % 2 == 1 : pattern == 1 ? x >= 64 : (y > 50 && y < 72);
        col = second ? b : a;
      }
      c.Blend(x, y, col);
    }
  }
  c.Ellipse(64, 52, 12, 12, {250, 250, 250}, 0.9f);  // the ball on every crest
}

Rgb ToRgb(Color c) {
  // Clamped before rounding, as a channel outside 0 to 1 would not fit the byte.
  auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

// A kit is drawn in its own colours (the kits' table): the shirt's body,
// sleeves and collar in the second colour, the number on the chest.
void DrawKit(Canvas& c, const KitColours& kit) {
  const Rgb a = ToRgb(kit.shirt), b = ToRgb(kit.second), n = ToRgb(kit.number);
  // The lower edge slants: the left sleeve is 10 pixels tall at its outer end, x = 8, and reaches
  // its full 32 at x = 30. The right one mirrors it.
  auto sleeve = [](int x, int y) {
    return y >= 24 && y < 56 && ((x >= 8 && x < 34 && y - 24 < (x - 8) + 10) ||
                                 (x >= 94 && x < 120 && y - 24 < (120 - x) + 10));
  };
  for (int y = 20; y < 120; ++y) {
    for (int x = 6; x < 122; ++x) {
      if (x >= 34 && x < 94 && y >= 24 && y < 118) {
        c.Blend(x, y, a);
      } else if (sleeve(x, y)) {
        c.Blend(x, y, b);
      }
    }
  }
  // Hem, collar and number go on after the loop, because the body would paint over them.
  c.Rect(34, 108, 94, 118, b);             // hem band
  c.Ellipse(64, 24, 14, 9, b);             // collar
  c.Rect(60, 48, 68, 92, n);               // a "1" on the chest
  c.Stroke(62, 50, 52, 60, 6, n);
  c.Rect(54, 88, 74, 94, n);
}

void DrawBody(Canvas& c, uint32_t h, int variant) {
  // 02 is the goalkeeper; 01, 03 and 04 differ by skin tone only.
  const bool keeper = variant == 2;
  // An outfield shirt is white: the screens tint it with the worn kit.
  Rgb kit = keeper ? Rgb{250, 200, 30} : Rgb{245, 245, 245};
  // Any variant other than 3 and 4, the keeper included, gets the last tone.
  Rgb skin = variant == 3 ? Rgb{0xBF, 0x6E, 0x49} : variant == 4 ? Rgb{0x96, 0x4F, 0x4F}
                                                                 : Rgb{241, 194, 125};
  (void)h;
  c.Ellipse(64, 18, 14, 16, skin);                       // head
  c.RoundRect(40, 34, 88, 82, 8, kit);                    // shirt
  c.Rect(28, 38, 40, 74, skin);                           // arms
  c.Rect(88, 38, 100, 74, skin);
  c.Rect(42, 82, 86, 98, {240, 240, 240});                // shorts
  c.Rect(44, 98, 60, 122, skin);                          // legs
  c.Rect(68, 98, 84, 122, skin);
  c.Rect(42, 120, 62, 127, {20, 20, 20});                 // boots
  c.Rect(66, 120, 86, 127, {20, 20, 20});
  // Drawn after the arms and a little wider, so the gloves cover their lower ends.
  if (keeper) c.Rect(26, 70, 42, 82, {40, 40, 40});  // gloves
  if (keeper) c.Rect(86, 70, 102, 82, {40, 40, 40});
}

void DrawButton(Canvas& c, uint32_t h) {
  Rgb a = Pick(kTeamColours, std::size(kTeamColours), h);
  // The dark shape shows 2 pixels above the lighter one and 8 below it, which gives the button a
  // raised look.
  c.RoundRect(4, 20, 124, 108, 18, Darker(a, 0.55f));
  c.RoundRect(8, 22, 120, 100, 16, a);
  c.RoundRect(14, 26, 114, 56, 12, {255, 255, 255}, 0.25f);  // gloss
}

void DrawIcon(Canvas& c, uint32_t h, std::string_view lower) {
  Rgb a = Pick(kTeamColours, std::size(kTeamColours), h);
  // A coin must look golden whatever its name hashes to, so the word in the name overrides the
  // picked colour.
  if (lower.find("moneda") != std::string_view::npos) a = {245, 190, 40};
  if (lower.find("botella") != std::string_view::npos) a = {60, 120, 230};
  c.Ellipse(64, 64, 56, 56, Darker(a, 0.6f));
  c.Ellipse(64, 64, 50, 50, a);
  // A five-pointed star reads as "icon" at any size.
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      float dx = x + 0.5f - 64, dy = y + 0.5f - 66;
      // With y pointing down, the quarter turn added here puts angle 0 straight up, so the star
      // stands on two points.
      float ang = std::atan2(dy, dx) + 1.5707964f;
      float r = std::sqrt(dx * dx + dy * dy);
      // The place within one of five 72-degree sectors, from 0 to 1. Adding two full turns,
      // exactly ten sectors, keeps fmod's argument positive without shifting the phase.
      float k = std::fmod(ang + 6.2831853f * 2, 1.2566371f) / 1.2566371f;
      // The outline lies 34 pixels out at a sector's ends, the tips, and 14 at its middle, the
      // notches.
      float lim = 14 + 20 * std::fabs(k - 0.5f) * 2;
      if (r < lim) c.Blend(x, y, {255, 255, 255}, 0.9f);
    }
  }
}

// A cup on a coloured tile: a tournament.
void DrawTrophy(Canvas& c, uint32_t h) {
  Rgb a = Pick(kTeamColours, std::size(kTeamColours), h);
  // Dark enough under any palette colour for a white name on top.
  c.RoundRect(4, 4, 124, 124, 16, Darker(a, 0.4f));
  c.RoundRect(10, 10, 118, 118, 12, Darker(a, 0.55f));
  const Rgb gold{250, 200, 40}, shade{200, 150, 20};
  c.Ellipse(64, 40, 30, 26, gold);        // bowl
  c.Rect(34, 16, 95, 40, gold);           // rim
  c.Ellipse(30, 38, 10, 12, shade);       // handles
  c.Ellipse(98, 38, 10, 12, shade);
  // The same colour as the inner tile, so these smaller ellipses read as holes in the handles.
  // Change the two together.
  c.Ellipse(30, 38, 5, 7, Darker(a, 0.55f));
  c.Ellipse(98, 38, 5, 7, Darker(a, 0.55f));
  c.Rect(58, 64, 70, 86, shade);          // stem
  c.RoundRect(42, 86, 86, 100, 4, gold);  // base
  c.Ellipse(56, 34, 6, 10, {255, 255, 255}, 0.35f);  // shine
}

void DrawLock(Canvas& c, bool onTile) {
  // Without the tile only the padlock is painted, so it can lie over another picture.
  if (onTile) {
    c.RoundRect(4, 4, 124, 124, 14, {70, 72, 80});
    c.RoundRect(10, 10, 118, 118, 10, {95, 98, 108});
  }
  const Rgb steel{200, 205, 215}, body{230, 180, 40};
  // The shackle: an arch of short strokes and two legs into the body.
  constexpr float kPi = 3.14159265f;
  float px = 40, py = 60;
  for (int i = 0; i <= 12; ++i) {
    // From half a turn to a full turn the sine is negative, and with y pointing down that is the
    // upper half: the arch runs from (40, 44) over (64, 20) to (88, 44).
    const float ang = kPi + kPi * static_cast<float>(i) / 12.0f;
    const float x = 64 + 24 * std::cos(ang), y = 44 + 24 * std::sin(ang);
    // The first point has no predecessor, so it only sets the start; 13 points make 12 strokes.
    if (i > 0) c.Stroke(px, py, x, y, 10, steel);
    px = x;
    py = y;
  }
  c.Stroke(40, 44, 40, 60, 10, steel);
  c.Stroke(88, 44, 88, 60, 10, steel);
  // Painted after the shackle, so the body hides the lower ends of its legs.
  c.RoundRect(34, 56, 94, 110, 8, body);  // body
  c.Ellipse(64, 78, 7, 7, {90, 60, 10});  // keyhole
  c.Rect(61, 80, 67, 96, {90, 60, 10});
}

void DrawMarker(Canvas& c) {
  const Rgb fill{255, 215, 50}, edge{170, 120, 10};
  c.Triangle(14, 34, 114, 34, 64, 118, edge);
  c.Triangle(24, 40, 104, 40, 64, 108, fill);
  c.Rect(44, 6, 84, 40, edge);
  // Reaches 4 pixels below the edge-coloured stem, into the yellow triangle, which removes the
  // dark line between stem and head.
  c.Rect(50, 10, 78, 44, fill);
}

void DrawEnergy(Canvas& c) {
  c.Ellipse(64, 64, 58, 58, {70, 40, 120});
  c.Ellipse(64, 64, 52, 52, {120, 70, 200});
  const Rgb bolt{255, 225, 60};
  // The second triangle is this one turned by half a turn around the centre (64, 64), and the
  // rectangle joins them into one bolt.
  c.Triangle(72, 12, 36, 72, 66, 72, bolt);
  c.Triangle(56, 116, 92, 56, 62, 56, bolt);
  c.Rect(50, 56, 78, 72, bolt);
}

void DrawCoins(Canvas& c) {
  const Rgb gold{245, 190, 40}, edge{190, 130, 20};
  // Stacked from the bottom up, at y = 96, 74 and 52, so each coin covers part of the one below.
  // The gold sits 3 pixels higher than its edge, leaving a thicker rim at the lower side.
  for (int i = 0; i < 3; ++i) {
    const float y = 96 - i * 22.0f;
    c.Ellipse(64, y, 44, 18, edge);
    c.Ellipse(64, y - 3, 42, 16, gold);
  }
  c.Ellipse(64, 48, 20, 8, {255, 240, 170}, 0.6f);
}

// Red bottles fill the whole squad, blue ones one player: the colour tells them apart.
void DrawBottle(Canvas& c, bool red) {
  const Rgb glass = red ? Rgb{220, 60, 60} : Rgb{60, 130, 235};
  const Rgb dark = red ? Rgb{140, 30, 30} : Rgb{30, 70, 150};
  c.RoundRect(36, 44, 92, 122, 14, dark);
  c.RoundRect(40, 48, 88, 118, 12, glass);
  c.Rect(52, 18, 76, 48, dark);
  // Runs 2 pixels into the glass of the body, so no dark line closes off the neck.
  c.Rect(55, 22, 73, 50, glass);
  c.Rect(50, 8, 78, 20, {150, 90, 40});  // cork
  c.Rect(48, 70, 58, 108, {255, 255, 255}, 0.35f);
}

void DrawSound(Canvas& c, bool on) {
  const Rgb ink{245, 245, 245};
  c.RoundRect(4, 4, 124, 124, 18, {40, 60, 100});
  c.Rect(24, 48, 46, 80, ink);
  c.Triangle(40, 64, 72, 24, 72, 104, ink);
  if (on) {
    // Each sound wave is two straight strokes meeting at a point on the speaker's middle line, y =
    // 64.
    c.Stroke(86, 46, 94, 64, 6, ink);
    c.Stroke(94, 64, 86, 82, 6, ink);
    c.Stroke(98, 34, 110, 64, 6, ink);
    c.Stroke(110, 64, 98, 94, 6, ink);
  } else {
    c.Stroke(84, 44, 112, 84, 8, {230, 60, 60});
    c.Stroke(112, 44, 84, 84, 8, {230, 60, 60});
  }
}

void DrawTick(Canvas& c) {
  c.Ellipse(64, 64, 56, 56, {30, 120, 60});
  c.Ellipse(64, 64, 50, 50, {50, 170, 90});
  // Both strokes share the point (56, 88), where their round ends make a smooth corner.
  c.Stroke(36, 66, 56, 88, 14, {255, 255, 255});
  c.Stroke(56, 88, 94, 42, 14, {255, 255, 255});
}

void DrawFallback(Canvas& c, uint32_t h) {
  Rgb a = Pick(kTeamColours, std::size(kTeamColours), h);
  c.RoundRect(4, 4, 124, 124, 12, a);
  c.RoundRect(12, 12, 116, 116, 8, Darker(a, 0.8f));
  // The squares move one pixel at a time and overlap, so the white adds up to about 0.78 along the
  // diagonal (three layers of 0.4) and falls to 0.4 at the sides.
  for (int i = 16; i < 112; ++i) c.Rect(i, i, i + 3, i + 3, {255, 255, 255}, 0.4f);
}

// The kit offers' pictures count from 0: "..._equipment_market_002" is kit 3.
constexpr std::string_view kEquipmentMarket = "equipment_market_";

int KitNumberOfPicture(std::string_view lower) {
  const size_t at = lower.find(kEquipmentMarket);
  if (at == std::string_view::npos) return KitNumber(lower);
  // The copy gives atoi the terminated text it needs. It stops at the first character that is not
  // a digit, so a suffix after the number does no harm.
  return std::atoi(std::string(lower.substr(at + kEquipmentMarket.size())).c_str()) + 1;
}

}  // namespace

// The first match wins, so the order of the tests is part of the rules: "icon_lock" is a Lock and
// "btn_sound_on" a Sound, because the general words for buttons and icons come last. Put a new
// specific word above them.
PlaceholderKind ClassifySpriteName(std::string_view name) {
  const std::string s = Lower(name);
  if (StartsWith(s, "cara") && HasDigitsAfter(s, 4)) return PlaceholderKind::Face;
  if (s.find("escudo") != std::string::npos || s.find("crest") != std::string::npos)
    return PlaceholderKind::Crest;
  if (StartsWith(s, "color") && HasDigitsAfter(s, 5)) return PlaceholderKind::Kit;
  // A digit is required after the marker, so KitNumberOfPicture has a number to read for such
  // names.
  if (const size_t at = s.find(kEquipmentMarket); at != std::string::npos && HasDigitsAfter(s, at + kEquipmentMarket.size()))
    return PlaceholderKind::Kit;
  if (StartsWith(s, "gestion_cuerpo") || s.find("character") != std::string::npos) return PlaceholderKind::Body;
  auto has = [&s](std::string_view w) { return s.find(w) != std::string::npos; };
  if (has("lock") || has("block")) return PlaceholderKind::Lock;
  if (has("tournament_0") || has("trophy")) return PlaceholderKind::Trophy;
  if (has("marker")) return PlaceholderKind::Marker;
  if (has("energy")) return PlaceholderKind::Energy;
  if (has("coins")) return PlaceholderKind::Coins;
  if (has("bottle") || has("botella")) return PlaceholderKind::Bottle;
  if (has("sound_on") || has("sound_off")) return PlaceholderKind::Sound;
  if (has("tick")) return PlaceholderKind::Tick;
  if (StartsWith(s, "bt") || StartsWith(s, "boton") || StartsWith(s, "button") ||
      StartsWith(s, "btn"))
    return PlaceholderKind::Button;
  for (std::string_view w : {"icon", "ico", "moneda", "estrella"}) {
    if (s.find(w) != std::string::npos) return PlaceholderKind::Icon;
  }
  return PlaceholderKind::Fallback;
}

// The 32-bit FNV-1a hash. Unsigned overflow wraps by definition, and reading the bytes as unsigned
// char gives the same value whether or not char is signed. Changing it would recolour the pictures
// that depend on it.
uint32_t NameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char ch : name) {
    h ^= ch;
    h *= 16777619u;
  }
  return h;
}

Image MakePlaceholderImage(std::string_view name) {
  Image img(128, 128);
  Canvas c(img);
  const uint32_t h = NameHash(name);
  const std::string lower = Lower(name);
  switch (ClassifySpriteName(name)) {
    // Without an underscore, find gives npos and the whole name is hashed. A face without "_fron"
    // is drawn as the side view.
    case PlaceholderKind::Face:
      // One player, one face: the front and side views ("cara005_fron",
      // "cara005_lado") share the features of "cara005".
      DrawFace(c, NameHash(lower.substr(0, lower.find('_'))), lower.find("_fron") != std::string::npos);
      break;
    case PlaceholderKind::Crest:
      DrawCrest(c, h);
      break;
    case PlaceholderKind::Kit:
      DrawKit(c, KitColoursOf(KitNumberOfPicture(lower)));
      break;
    // 14 is the length of "gestion_cuerpo", so "gestion_cuerpo02" yields 2, the goalkeeper. The
    // hashed choice lies between 1 and 4.
    case PlaceholderKind::Body: {
      // "gestion_cuerpo0N" picks its variant; other figures take a hashed one.
      int variant = StartsWith(lower, "gestion_cuerpo") && lower.size() > 14 ? std::atoi(lower.c_str() + 14)
                                                                              : static_cast<int>(1 + h % 4);
      DrawBody(c, h, variant);
      break;
    }
    case PlaceholderKind::Trophy:
      DrawTrophy(c, h);
      break;
    case PlaceholderKind::Lock:
      DrawLock(c, lower.find("block") != std::string::npos);
      break;
    case PlaceholderKind::Marker:
      DrawMarker(c);
      break;
    case PlaceholderKind::Energy:
      DrawEnergy(c);
      break;
    case PlaceholderKind::Coins:
      DrawCoins(c);
      break;
    // Blue is the default: a bottle whose name has neither word for red comes out blue.
    case PlaceholderKind::Bottle:
      DrawBottle(c, lower.find("red") != std::string::npos || lower.find("roja") != std::string::npos);
      break;
    // Only names with "sound_on" or "sound_off" get this kind, so the absence of the first means
    // off.
    case PlaceholderKind::Sound:
      DrawSound(c, lower.find("sound_on") != std::string::npos);
      break;
    case PlaceholderKind::Tick:
      DrawTick(c);
      break;
    case PlaceholderKind::Button:
      DrawButton(c, h);
      break;
    case PlaceholderKind::Icon:
      DrawIcon(c, h, lower);
      break;
    case PlaceholderKind::Fallback:
      DrawFallback(c, h);
      break;
  }
  return img;
}

}  // namespace cancha
