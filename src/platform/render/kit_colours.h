#pragma once
// The kits' colours: one table for every view of a team. A kit is named
// "color001" ... "color013" (the shirt of `Equipo::camiseta` and of the kit
// offers); whatever draws a team (the pitch discs, the clip cards, the kit
// pictures, the crest, the cards) takes its colours from here, so a team
// looks the same on every screen.
//
// Two shirts closer than `kMinKitDistance` (CIE76 delta E, in CIELAB under
// D65) are hard to tell apart on the pitch; the rival then wears the kit
// that stands furthest from ours.

#include <string_view>

#include "platform/render/renderer.h"

namespace cancha {

struct KitColours {
  Color shirt;   ///< the body of the shirt
  Color second;  ///< sleeves, collar and band
  Color number;  ///< the number printed on the shirt
  bool operator==(const KitColours&) const = default;
};

/// The kits on sale: 1 to kKitCount.
inline constexpr int kKitCount = 13;

/// Under this delta E two shirts read as one colour at disc size (orange
/// against red is 38.6, red against claret 33.8; sky blue against white, 44,
/// still reads as two).
inline constexpr float kMinKitDistance = 40.0f;

/// The kit number in a kit name: "color003" and "color003_camiseta" are 3.
/// Anything that does not start with "color" and a digit is 0.
int KitNumber(std::string_view kitName);

/// The colours of kit `n`; numbers above the table wrap round, 0 and
/// below are kit 1.
const KitColours& KitColoursOf(int n);
/// The colours of a kit name (an unreadable name is kit 1).
const KitColours& KitColoursOf(std::string_view kitName);

/// CIE76 delta E between two colours (alpha ignored).
float ColourDistance(Color a, Color b);

/// The kit the rival wears against `worn`: its own `rival` when the shirts
/// are at least kMinKitDistance apart, otherwise the kit whose shirt is
/// furthest from ours (the lowest number on a tie).
int ContrastingKit(int worn, int rival);

}  // namespace cancha
