#pragma once
// Placeholder art: what a sprite looks like when its file is missing.
//
// The game names hundreds of sprites (a face per player, a crest per team, a
// kit per colour) and ships art for few of them. Rather than draw nothing or
// a magenta square, each missing sprite becomes a small generated picture that
// says what it stands for: a face, a crest, a shirt, a body, a button, an
// icon. The picture depends only on the name, so the same player always has
// the same face and screenshots are stable from run to run.

#include <cstdint>
#include <string_view>
#include <vector>

namespace cancha {

enum class PlaceholderKind {
  Face, Crest, Kit, Body, Button, Icon, Fallback,
  Trophy, Lock, Marker, Energy, Coins, Bottle, Sound, Tick
};

/// What kind of picture a sprite name asks for (the first rule that fits):
///   "cara###" (optionally "_fron")     Face
///   contains "escudo" or "crest"       Crest
///   "color###", or contains "equipment_market_###"  Kit (in that kit's colours;
///                                      the market pictures count from 0)
///   "Gestion_Cuerpo0N", or contains "character"  Body
///   contains "lock" or "block"         Lock (a padlock)
///   contains "tournament_0" or "trophy" Trophy (a cup on a tile)
///   contains "marker"                  Marker (an arrow pointing down)
///   contains "energy"                  Energy (a lightning bolt)
///   contains "coins"                   Coins
///   contains "bottle" or "botella"     Bottle
///   contains "sound_on"/"sound_off"    Sound (a speaker, struck out when off)
///   contains "tick"                    Tick (a check mark)
///   starts "bt"/"boton"/"button"/"btn" Button
///   contains "icon"/"ico"/"moneda"/"estrella"  Icon
///   anything else                      Fallback
/// Case does not matter.
PlaceholderKind ClassifySpriteName(std::string_view name);

/// 32-bit RGBA pixels, row-major, top row first, byte order R,G,B,A.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  ///< width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Stable 32-bit hash of a name (FNV-1a); the seed of every placeholder.
uint32_t NameHash(std::string_view name);

/// The placeholder picture for `name` (128 x 128, transparent background).
Image MakePlaceholderImage(std::string_view name);

}  // namespace cancha
