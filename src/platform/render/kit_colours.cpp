/*
 * Kit names are parsed to a number, the number picks a row of one constant table, and shirts are
 * compared by converting both colours to CIELAB and taking the straight-line distance.
 * ContrastingKit builds on both halves. Nothing here changes state, and the table rows are handed
 * out by reference.
 */
#include "platform/render/kit_colours.h"

#include <array>
#include <cctype>
#include <cmath>

namespace cancha {
namespace {

constexpr Color kNavy = Color::Rgb(20, 30, 70);
constexpr Color kWhite = Color::Rgb(250, 250, 250);
constexpr Color kBlack = Color::Rgb(20, 20, 24);

// Shirt, second colour, number. Each number stands out against its shirt.
constexpr std::array<KitColours, kKitCount> kKits = {{
    {Color::Rgb(240, 120, 30), kWhite, kNavy},                              // 1 orange and white
    {Color::Rgb(90, 180, 230), kWhite, kNavy},                              // 2 sky blue and white
    {Color::Rgb(200, 30, 40), kWhite, kWhite},                              // 3 red and white
    {Color::Rgb(30, 80, 180), Color::Rgb(250, 205, 30), kWhite},            // 4 royal blue and yellow
    {Color::Rgb(30, 150, 70), kWhite, kWhite},                              // 5 green and white
    {Color::Rgb(25, 25, 30), Color::Rgb(230, 180, 40), Color::Rgb(230, 180, 40)},  // 6 black and gold
    {Color::Rgb(245, 245, 245), kBlack, kBlack},                            // 7 white and black
    {Color::Rgb(250, 205, 30), Color::Rgb(20, 110, 50), Color::Rgb(20, 110, 50)},  // 8 yellow and green
    {Color::Rgb(120, 50, 160), kWhite, kWhite},                             // 9 purple and white
    {Color::Rgb(130, 20, 45), Color::Rgb(90, 180, 230), kWhite},            // 10 claret and sky blue
    {Color::Rgb(0, 120, 125), Color::Rgb(240, 120, 30), kWhite},            // 11 teal and orange
    {Color::Rgb(240, 110, 170), kBlack, kBlack},                            // 12 pink and black
    {Color::Rgb(160, 165, 175), kNavy, kNavy},                              // 13 silver and navy
}};

struct Lab {
  float l, a, b;
};

// Undoes the sRGB transfer curve, because the matrix in ToLab holds for linear light only.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// A cube root with a straight piece near zero, where the root's slope would grow without limit.
float LabCurve(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; }

// Dividing x and z by the D65 white point brings white to about 1 on all three axes, so greys land
// near a = b = 0 and differ in l alone.
Lab ToLab(Color c) {
  const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  const float fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
  return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

}  // namespace

int KitNumber(std::string_view kitName) {
  constexpr std::string_view kPrefix = "color";
  if (kitName.substr(0, kPrefix.size()) != kPrefix) return 0;
  int n = 0;
  for (size_t i = kPrefix.size(); i < kitName.size(); ++i) {
    const auto ch = static_cast<unsigned char>(kitName[i]);
    if (!std::isdigit(ch)) break;
    // Digits past this bound are read but dropped, so n ends at 999999 at most and a long run of
    // digits cannot overflow it.
    if (n < 100000) n = n * 10 + (ch - '0');
  }
  return n;
}

const KitColours& KitColoursOf(int n) {
  if (n <= 0) n = 1;
  // n is at least 1 here, so the subtraction cannot go negative before the cast; kit 14 gives
  // index 13 % 13 = 0, which is kit 1.
  return kKits[static_cast<size_t>(n - 1) % kKits.size()];
}

const KitColours& KitColoursOf(std::string_view kitName) { return KitColoursOf(KitNumber(kitName)); }

float ColourDistance(Color a, Color b) {
  const Lab p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

int ContrastingKit(int worn, int rival) {
  const Color ours = KitColoursOf(worn).shirt;
  if (ColourDistance(ours, KitColoursOf(rival).shirt) >= kMinKitDistance) return rival;
  int best = 1;
  // Starting below zero lets kit 1 always take the first place, and the strict comparison keeps
  // the lower number when two distances are equal.
  float bestDistance = -1.0f;
  for (int n = 1; n <= kKitCount; ++n) {
    const float d = ColourDistance(ours, KitColoursOf(n).shirt);
    if (d > bestDistance) {
      best = n;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace cancha
