#pragma once
// Sprites composed of layers. A footballer is dressed from his data: his skin,
// his hair and face (both from his face number), his kit and his number; a
// crest is drawn in its team's kit colours. Each layer is a drawing of the
// art set in white and greys, multiplied by the colour it takes (the skin,
// the hair, the shirt), so one set of drawings dresses every player and
// every team, and a head and a body drawn from the same look always agree.
//
// A composed sprite travels as an ordinary atlas and name (`FootballerSprite`,
// `CrestSprite`), so any widget that shows a sprite can show one; the
// renderer asks `SpriteLayers` what to draw.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/renderer.h"

namespace cancha {

/// The atlases of composed sprites.
inline constexpr std::string_view kFootballerAtlas = "footballer";
inline constexpr std::string_view kCrestAtlas = "crest";

/// One drawing of a composed sprite: art/<atlas>/<name>.svg multiplied by
/// `tint`, stretched over `area` (a fraction of the sprite's rectangle).
/// An `upright` layer (a number) is placed mirrored with the sprite but
/// never drawn mirrored itself.
struct SpriteLayer {
  std::string atlas, name;
  Color tint = Color::White();
  Rect area{0, 0, 1, 1};
  bool upright = false;
  bool operator==(const SpriteLayer&) const = default;
};

/// What a footballer picture shows: the head, the body (shoulders to
/// shorts), both square, or the whole player standing, head to boots, in a
/// rectangle kWholeAspect as wide as it is high.
enum class FootballerPart { Head, Body, Whole };
inline constexpr float kWholeAspect = 0.62f;

/// Everything a footballer's picture is drawn from.
struct FootballerLook {
  Color skin = Color::Rgb(0xF1, 0xC2, 0x7D);
  int face = 0;         ///< the number of his face picture ("cara012" is 12)
  int kit = 1;          ///< the kit he wears (kit_colours.h)
  int number = 0;       ///< on his shirt; 0 prints none
  bool keeper = false;  ///< keepers wear the keeper's jersey and gloves
  bool operator==(const FootballerLook&) const = default;
};

/// The hair styles and faces a face number chooses between.
inline constexpr int kHairStyles = 6;
inline constexpr int kFaceStyles = 4;
inline constexpr int kHairColours = 5;

/// The hair style, hair colour and face of a face number.
int HairStyleOf(int face);
Color HairColourOf(int face);
int FaceStyleOf(int face);

/// A skin colour from six hex digits ("BF6E49"); nullopt when unreadable.
std::optional<Color> SkinFromHex(std::string_view hex);
/// The number in a face picture's name: "cara012" and "cara012_fron" are 12;
/// 0 when there is none.
int FaceNumber(std::string_view faceName);

/// The sprite name of one part of a footballer (atlas kFootballerAtlas).
std::string FootballerSprite(const FootballerLook& look, FootballerPart part);
/// The look and part a footballer sprite name stands for.
std::optional<std::pair<FootballerLook, FootballerPart>> ParseFootballerSprite(std::string_view name);
/// The layers of one part, back to front.
std::vector<SpriteLayer> FootballerLayers(const FootballerLook& look, FootballerPart part);

/// The emblems a crest can carry.
inline constexpr int kCrestEmblems = 6;
/// The emblem of a crest picture's name ("Escudo012" is emblem 12 % 6): any
/// name gives one, always the same.
int CrestEmblemOf(std::string_view crestName);
/// The sprite name of a crest in kit `kit`'s colours with `emblem`
/// (atlas kCrestAtlas).
std::string CrestSprite(int kit, int emblem);
/// The layers of a crest: the shield in the shirt colour, its band in the
/// second colour, the emblem in the number's colour, then the rim.
std::vector<SpriteLayer> CrestLayers(int kit, int emblem);

/// The kit a kit picture shows: "color003" (and "color003_camiseta") is
/// kit 3, "gui_profile_equipment_market_002" (counted from 0) is kit 3 too;
/// 0 for any other name. A kit picture is composed in any atlas: the shirt
/// of a footballer's body in the kit's colours, with a 10 on it.
int KitPictureNumber(std::string_view name);
/// True when `atlas` and `name` name a composed sprite.
bool IsComposedSprite(std::string_view atlas, std::string_view name);

/// Where a composed sprite stands in a rectangle of another shape: as large
/// as fits with its own width to height (a head and a body square, a whole
/// player kWholeAspect), centred across and standing on the bottom edge, so
/// a player is never stretched. Any other sprite fills the rectangle.
Rect ComposedPlacement(std::string_view atlas, std::string_view name, const Rect& r);

/// What a sprite is drawn from: the layers of a composed sprite, or the
/// sprite itself as one layer, untinted, over the whole rectangle. An
/// unreadable composed name is one layer of itself too (placeholder art).
std::vector<SpriteLayer> SpriteLayers(std::string_view atlas, std::string_view name);

}  // namespace cancha
