/*
 * Builds the pictures of footballers, crests and kit shirts as stacks of tinted layers, listed
 * from back to front. A look travels as text: FootballerSprite and CrestSprite pack it into a
 * sprite name, and SpriteLayers parses such a name and hands it to the function that lists its
 * layers. ComposedPlacement uses the same parsing to choose the shape a picture is fitted to.
 * Nothing is cached here, so a name must carry everything its picture needs. A name that does not
 * parse becomes one plain layer.
 */
#include "platform/render/composed_art.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "platform/render/kit_colours.h"
#include "platform/render/placeholder_art.h"

namespace cancha {
namespace {

// The drawings live in art/footballer/ and art/crest/.
constexpr std::string_view kHeadPrefix = "head", kBodyPrefix = "body", kWholePrefix = "whole";

// Hair colours, dark to fair.
constexpr std::array<Color, kHairColours> kHair = {{
    Color::Rgb(40, 30, 26),    // black
    Color::Rgb(92, 56, 30),    // dark brown
    Color::Rgb(150, 96, 48),   // chestnut
    Color::Rgb(228, 186, 92),  // blond
    Color::Rgb(184, 82, 36),   // ginger
}};

// The keeper's jersey: lime with dark trim, whatever kit his team wears.
constexpr Color kKeeperShirt = Color::Rgb(150, 210, 50);
// AddBody also draws the keeper's number in this colour.
constexpr Color kKeeperTrim = Color::Rgb(40, 44, 52);
constexpr Color kKeeperShorts = Color::Rgb(40, 44, 52);

// A whole player stands in a rectangle kWholeAspect as wide as it is high:
// the head over the neck of the body, the legs under the shorts. Each part
// keeps the shape of its drawing (head and body square, legs 128 x 82).
constexpr Rect kWholeHead{0.20f, 0.0f, 0.60f, 0.60f * kWholeAspect};
// Values are fractions of the whole rectangle. Width is kWholeAspect times height, so a square
// part 0.84 wide is 0.84 * kWholeAspect high.
constexpr Rect kWholeBody{0.08f, 0.30f, 0.84f, 0.84f * kWholeAspect};
constexpr Rect kWholeLegs{0.18f, 0.74f, 0.64f, 0.64f * kWholeAspect * 82.0f / 128.0f};
// The number on the chest of a body drawing (128 x 128): one digit is
// drawn 64 x 96 units, two share the space side by side.
constexpr Rect kChest{0.34f, 0.36f, 0.32f, 0.30f};

int Positive(int v) { return v < 0 ? -v : v; }

// Maps `inner`, given in fractions of `outer`, to the space of `outer`: x 0.5 and width 0.5 inside
// an outer of x 0.5 and width 0.5 give x 0.75 and width 0.25.
Rect Within(const Rect& outer, const Rect& inner) {
  return {outer.x + inner.x * outer.w, outer.y + inner.y * outer.h, inner.w * outer.w, inner.h * outer.h};
}

// Takes either case and returns -1 for anything else. The unsigned char cast is needed because
// toupper is undefined for negative char values.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes red, green and blue as six digits and drops alpha. Adding 0.5 rounds to the nearest byte:
// 0.5 gives 128, written "80".
std::string Hex(Color c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s;
  for (float v : {c.r, c.g, c.b}) {
    const int b = static_cast<int>(v * 255.0f + 0.5f);
    s += kDigits[(b >> 4) & 15];
    s += kDigits[b & 15];
  }
  return s;
}

// The whole text must be one number that fits an int, so "", "12a" and "+5" all give nullopt.
std::optional<int> Int(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// Runs one step past the end so that the last part is pushed too. Empty parts are kept, which lets
// callers rely on the count: "a__b" gives three. The parts point into the text behind `s`, which
// must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

SpriteLayer Layer(std::string name, Color tint = Color::White(), Rect area = {0, 0, 1, 1}) {
  return SpriteLayer{std::string(kFootballerAtlas), std::move(name), tint, area, false};
}

void AddHead(std::vector<SpriteLayer>& out, const FootballerLook& look, Rect area) {
  out.push_back(Layer("head_skin", look.skin, area));
  out.push_back(Layer("face_" + std::to_string(FaceStyleOf(look.face)), Color::White(), area));
  out.push_back(Layer("hair_" + std::to_string(HairStyleOf(look.face)), HairColourOf(look.face), area));
}

// Keeps the last two digits, so the chest never holds more than two: 110 draws "10" and 105 draws
// a single "5".
void AddNumberTo(std::vector<SpriteLayer>& out, int shirtNumber, Color number, Rect area) {
  const std::string digits = std::to_string(shirtNumber % 100);
  const Rect chest = Within(area, kChest);
  const float w = chest.w / static_cast<float>(digits.size());
  for (size_t i = 0; i < digits.size(); ++i) {
    // One digit keeps its 2:3 shape in the middle of the chest.
    Rect d{chest.x + w * static_cast<float>(i), chest.y, w, chest.h};
    if (digits.size() == 1) d = {chest.x + chest.w * 0.25f, chest.y, chest.w * 0.5f, chest.h};
    SpriteLayer l = Layer(std::string("digit_") + digits[i], number, d);
    l.upright = true;
    out.push_back(std::move(l));
  }
}

void AddBody(std::vector<SpriteLayer>& out, const FootballerLook& look, Rect area) {
  const KitColours& kit = KitColoursOf(look.kit);
  const Color shirt = look.keeper ? kKeeperShirt : kit.shirt;
  const Color trim = look.keeper ? kKeeperTrim : kit.second;
  const Color number = look.keeper ? kKeeperTrim : kit.number;
  out.push_back(Layer("body_skin", look.skin, area));
  out.push_back(Layer("body_shorts", look.keeper ? kKeeperShorts : kit.second, area));
  out.push_back(Layer("body_shirt", shirt, area));
  out.push_back(Layer("body_trim", trim, area));
  if (look.keeper) out.push_back(Layer("body_gloves", Color::White(), area));
  // Zero or less means no number. The digits come last so that they lie over shirt and trim.
  if (look.number <= 0) return;
  AddNumberTo(out, look.number, number, area);
}

void AddLegs(std::vector<SpriteLayer>& out, const FootballerLook& look, Rect area) {
  out.push_back(Layer("legs_skin", look.skin, area));
  out.push_back(Layer("legs_socks", look.keeper ? kKeeperShirt : KitColoursOf(look.kit).shirt, area));
  out.push_back(Layer("boots", Color::White(), area));
}


}  // namespace

int HairStyleOf(int face) { return Positive(face) % kHairStyles; }
// The colour changes only after a full run of hair styles, so neighbouring face numbers differ in
// style first.
Color HairColourOf(int face) { return kHair[static_cast<size_t>(Positive(face) / kHairStyles) % kHair.size()]; }
// Halving makes faces 6 and 7 share a face style while their hair is still chosen separately.
int FaceStyleOf(int face) { return (Positive(face) / 2) % kFaceStyles; }

std::optional<Color> SkinFromHex(std::string_view hex) {
  if (hex.size() != 6) return std::nullopt;
  int v[6];
  for (size_t i = 0; i < 6; ++i) {
    v[i] = HexDigit(hex[i]);
    if (v[i] < 0) return std::nullopt;
  }
  return Color::Rgb(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
}

// Reads the first run of digits: "a12b3" gives 12, and a name without digits gives 0.
int FaceNumber(std::string_view faceName) {
  int n = 0;
  bool any = false;
  for (char c : faceName) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // Stops n from overflowing: it cannot pass 999999, and later digits of the run are skipped,
      // so "12345678" gives 123456.
      if (n < 100000) n = n * 10 + (c - '0');
      any = true;
    } else if (any) {
      break;
    }
  }
  return n;
}

// Gives names such as "head_FF0080_7_3_10_gk": part, skin, face, kit, number and the keeper mark.
// ParseFootballerSprite relies on this order, so change both together.
std::string FootballerSprite(const FootballerLook& look, FootballerPart part) {
  std::string s(part == FootballerPart::Head   ? kHeadPrefix
                : part == FootballerPart::Body ? kBodyPrefix
                                               : kWholePrefix);
  s += '_' + Hex(look.skin) + '_' + std::to_string(Positive(look.face)) + '_' +
       std::to_string(Positive(look.kit)) + '_' + std::to_string(Positive(look.number));
  if (look.keeper) s += "_gk";
  return s;
}

std::optional<std::pair<FootballerLook, FootballerPart>> ParseFootballerSprite(std::string_view name) {
  const std::vector<std::string_view> p = Split(name, '_');
  // Five parts are an outfield player; a sixth must be "gk".
  if (p.size() != 5 && p.size() != 6) return std::nullopt;
  FootballerPart part;
  if (p[0] == kHeadPrefix) part = FootballerPart::Head;
  else if (p[0] == kBodyPrefix) part = FootballerPart::Body;
  else if (p[0] == kWholePrefix) part = FootballerPart::Whole;
  else return std::nullopt;
  FootballerLook look;
  const auto skin = SkinFromHex(p[1]);
  const auto face = Int(p[2]), kit = Int(p[3]), number = Int(p[4]);
  if (!skin || !face || !kit || !number) return std::nullopt;
  if (p.size() == 6 && p[5] != "gk") return std::nullopt;
  look.skin = *skin;
  look.face = *face;
  look.kit = *kit;
  look.number = *number;
  look.keeper = p.size() == 6;
  return std::pair{look, part};
}

std::vector<SpriteLayer> FootballerLayers(const FootballerLook& look, FootballerPart part) {
  std::vector<SpriteLayer> out;
  switch (part) {
    case FootballerPart::Head: AddHead(out, look, {0, 0, 1, 1}); break;
    case FootballerPart::Body: AddBody(out, look, {0, 0, 1, 1}); break;
    case FootballerPart::Whole:
      // Legs go first so that the shorts cover their tops, and the head last so that it covers the
      // neck.
      AddLegs(out, look, kWholeLegs);
      AddBody(out, look, kWholeBody);
      AddHead(out, look, kWholeHead);
      break;
  }
  return out;
}

int CrestEmblemOf(std::string_view crestName) {
  const int n = FaceNumber(crestName);
  // A number in the name decides the emblem; without one, or with 0, the name's hash does.
  if (n > 0) return n % kCrestEmblems;
  return static_cast<int>(NameHash(crestName) % kCrestEmblems);
}

std::string CrestSprite(int kit, int emblem) {
  // The emblem is reduced here as in CrestLayers, so emblems that draw alike share one name.
  return "crest_" + std::to_string(Positive(kit)) + '_' + std::to_string(Positive(emblem) % kCrestEmblems);
}

std::vector<SpriteLayer> CrestLayers(int kit, int emblem) {
  const KitColours& k = KitColoursOf(kit);
  const std::string atlas(kCrestAtlas);
  // The shield takes the shirt, the band the second colour, and the emblem
  // the number's colour, which the kit table keeps readable on the shirt.
  return {
      {atlas, "shield", k.shirt, {0, 0, 1, 1}, false},
      {atlas, "band", k.second, {0, 0, 1, 1}, false},
      {atlas, "emblem_" + std::to_string(Positive(emblem) % kCrestEmblems), k.number, {0, 0, 1, 1}, false},
      {atlas, "rim", Color::White(), {0, 0, 1, 1}, false},
  };
}

int KitPictureNumber(std::string_view name) {
  if (const int n = KitNumber(name); n > 0) return n;
  constexpr std::string_view kMarket = "equipment_market_";
  const size_t at = name.find(kMarket);
  if (at == std::string_view::npos) return 0;
  const std::string_view digits = name.substr(at + kMarket.size());
  const auto n = Int(digits);
  // Market pictures count from 0 and kits from 1: "equipment_market_0" is kit 1. A result of 0
  // means not a kit picture.
  return n && *n >= 0 && *n < 1000 ? *n + 1 : 0;
}

bool IsComposedSprite(std::string_view atlas, std::string_view name) {
  return atlas == kFootballerAtlas || atlas == kCrestAtlas || KitPictureNumber(name) > 0;
}

Rect ComposedPlacement(std::string_view atlas, std::string_view name, const Rect& r) {
  float aspect = 0.0f;
  if (atlas == kCrestAtlas || KitPictureNumber(name) > 0) {
    aspect = 1.0f;
  } else if (atlas == kFootballerAtlas) {
    if (auto parsed = ParseFootballerSprite(name)) aspect = parsed->second == FootballerPart::Whole ? kWholeAspect : 1.0f;
  }
  // Aspect stays 0 for names of no known shape, which keep the full rectangle; this also guards
  // the division below.
  if (aspect <= 0.0f || r.h <= 0.0f) return r;
  // Largest fit, centred across and resting on the bottom edge: a square picture in a 40 x 100
  // rectangle becomes 40 x 40 at its foot.
  const float w = std::min(r.w, r.h * aspect);
  const float h = w / aspect;
  return {r.x + (r.w - w) * 0.5f, r.Bottom() - h, w, h};
}

std::vector<SpriteLayer> SpriteLayers(std::string_view atlas, std::string_view name) {
  // Names in the footballer and crest atlases are left to their own parsers below, even when they
  // contain a kit number.
  if (const int kit = KitPictureNumber(name); kit > 0 && atlas != kFootballerAtlas && atlas != kCrestAtlas) {
    const KitColours& k = KitColoursOf(kit);
    std::vector<SpriteLayer> layers{Layer("body_shirt", k.shirt), Layer("body_trim", k.second)};
    AddNumberTo(layers, 10, k.number, {0, 0, 1, 1});
    return layers;
  }
  if (atlas == kFootballerAtlas) {
    if (auto parsed = ParseFootballerSprite(name)) return FootballerLayers(parsed->first, parsed->second);
  } else if (atlas == kCrestAtlas) {
    const std::vector<std::string_view> p = Split(name, '_');
    if (p.size() == 3 && p[0] == "crest") {
      const auto kit = Int(p[1]), emblem = Int(p[2]);
      if (kit && emblem) return CrestLayers(*kit, *emblem);
    }
  }
  // Single parts such as "body_skin" or "shield" also end here, because they lack the part count
  // of a composed name.
  return {SpriteLayer{std::string(atlas), std::string(name), Color::White(), {0, 0, 1, 1}, false}};
}

}  // namespace cancha
