#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/paths.h"
#include "platform/render/kit_colours.h"
#include "platform/render/placeholder_art.h"
#include "platform/render/resources.h"

namespace cancha {
namespace {

TEST(PlaceholderArt, ClassifiesTheGamesSpriteNames) {
  // A specific word beats the prefix it follows: gui_tournament_003 is a trophy, but
  // gui_tournament_lock and gui_tournament_marker are not. A kit needs its digits as well, so
  // color001 is a kit while colorFondo and a market name ending in the underscore fall back.
  const std::pair<const char*, PlaceholderKind> rows[] = {
      {"cara012", PlaceholderKind::Face},
      {"cara012_fron", PlaceholderKind::Face},
      {"Cara999", PlaceholderKind::Face},
      {"caras", PlaceholderKind::Fallback},  // no digits: not a face
      {"escudo7", PlaceholderKind::Crest},
      {"EscudoRival", PlaceholderKind::Crest},
      {"color001", PlaceholderKind::Kit},
      {"colorFondo", PlaceholderKind::Fallback},
      {"gui_profile_equipment_market_002", PlaceholderKind::Kit},
      {"gui_profile_equipment_market_", PlaceholderKind::Fallback},
      {"Gestion_Cuerpo02", PlaceholderKind::Body},
      {"btJugar", PlaceholderKind::Button},
      {"boton_rojo", PlaceholderKind::Button},
      {"icon_star", PlaceholderKind::Icon},
      {"moneda", PlaceholderKind::Icon},
      {"botellaAzul", PlaceholderKind::Bottle},
      {"gui_shop_bottle_blue", PlaceholderKind::Bottle},
      {"gui_main_character_left_01", PlaceholderKind::Body},
      {"gui_tournament_003", PlaceholderKind::Trophy},
      {"gui_tournament_lock", PlaceholderKind::Lock},
      {"gui_tournament_level_block", PlaceholderKind::Lock},
      {"gui_tournament_marker", PlaceholderKind::Marker},
      {"gui_shop_500_energy", PlaceholderKind::Energy},
      {"gui_shop_1200_coins", PlaceholderKind::Coins},
      {"gui_main_button_sound_off", PlaceholderKind::Sound},
      {"Recompensa_tick", PlaceholderKind::Tick},
      {"", PlaceholderKind::Fallback},
      {"fondo_menu", PlaceholderKind::Fallback},
  };
  for (const auto& [name, kind] : rows) EXPECT_EQ(ClassifySpriteName(name), kind) << name;
}

TEST(PlaceholderArt, SameNameSamePictureDifferentNamesDiffer) {
  Image a1 = MakePlaceholderImage("cara012");
  Image a2 = MakePlaceholderImage("cara012");
  Image b = MakePlaceholderImage("cara013");
  ASSERT_EQ(a1.width, 128);
  ASSERT_EQ(a1.rgba.size(), 128u * 128u * 4u);
  EXPECT_EQ(a1.rgba, a2.rgba);
  EXPECT_NE(a1.rgba, b.rgba);
  // Every kind draws something visible and leaves some background clear.
  for (const char* n : {"cara001", "escudo3", "color004", "Gestion_Cuerpo01", "btOk", "icono", "x",
                        "gui_tournament_001", "gui_tournament_lock", "gui_tournament_level_block",
                        "gui_tournament_marker", "gui_shop_125_energy", "gui_shop_15_coins",
                        "gui_shop_bottle_blue", "gui_main_button_sound_on", "gui_main_button_sound_off",
                        "Recompensa_tick", "gui_main_character_right_02"}) {
    Image img = MakePlaceholderImage(n);
    size_t opaque = 0, clear = 0;
    // Alpha is the fourth byte of a pixel, so the walk starts at 3 and steps by 4. Pixels with
    // alpha from 1 to 200, such as soft edges, count on neither side.
    for (size_t i = 3; i < img.rgba.size(); i += 4) {
      if (img.rgba[i] > 200) ++opaque;
      if (img.rgba[i] == 0) ++clear;
    }
    // A tenth of the picture is 1638 pixels in whole numbers; a drawing that covers less would
    // hardly be seen.
    EXPECT_GT(opaque, 128u * 128u / 10) << n;
    EXPECT_GT(clear, 0u) << n;
  }
}

// The match is exact and needs full alpha, so a sampled point must lie inside a flat area and not
// on a blended edge. Channels are rounded, not cut: 0.5 becomes 128.
bool PixelIs(const Image& img, int x, int y, Color c) {
  const uint8_t* p = img.At(x, y);
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
  return p[0] == ch(c.r) && p[1] == ch(c.g) && p[2] == ch(c.b) && p[3] == 255;
}

TEST(PlaceholderArt, AKitPictureWearsTheKitsOwnColours) {
  // The kits panel's picture and the clip's shirt textures of one kit.
  for (const char* name : {"color001", "color007", "color011_camiseta", "color013"}) {
    const KitColours& kit = KitColoursOf(name);
    const Image img = MakePlaceholderImage(name);
    // These points belong to the layout of the 128 pixel shirt. The number's point is on the
    // centre column, where the digits of all four kits have ink; another kit in the list may need
    // another point.
    EXPECT_TRUE(PixelIs(img, 44, 70, kit.shirt)) << name << ": the body";
    EXPECT_TRUE(PixelIs(img, 20, 34, kit.second)) << name << ": a sleeve";
    EXPECT_TRUE(PixelIs(img, 64, 70, kit.number)) << name << ": the number";
  }
  // The kit offers' pictures count from 0.
  EXPECT_EQ(MakePlaceholderImage("gui_profile_equipment_market_000").rgba, MakePlaceholderImage("color001").rgba);
  // Market picture 012 is kit 13, one more than its own number.
  EXPECT_EQ(MakePlaceholderImage("gui_profile_equipment_market_012").rgba, MakePlaceholderImage("color013").rgba);
}

TEST(PlaceholderArt, OnePlayersFrontAndSideViewsShareHisFace) {
  const Image front = MakePlaceholderImage("cara012_fron");
  const Image side = MakePlaceholderImage("cara012_lado");
  const Image other = MakePlaceholderImage("cara013_fron");
  // The cheek is skin in both views; the hair on top is the same.
  for (const auto& [x, y] : {std::pair{40, 72}, std::pair{64, 24}}) {
    // Four bytes from the pixel's address are its whole colour, alpha included.
    EXPECT_EQ(std::vector<uint8_t>(front.At(x, y), front.At(x, y) + 4),
              std::vector<uint8_t>(side.At(x, y), side.At(x, y) + 4))
        << x << "," << y;
  }
  EXPECT_NE(front.rgba, side.rgba) << "the side view still looks sideways";
  EXPECT_NE(front.rgba, other.rgba);
}

TEST(Resources, UnsafeNamesNeverBecomePaths) {
  for (const char* bad : {"", ".", "..", "../secret", "a/b", "a\\b"}) {
    EXPECT_FALSE(IsSafeResourceName(bad)) << bad;
    EXPECT_FALSE(FindSpriteFile("caras", bad).has_value()) << bad;
    // An empty atlas is swapped for \"..\" here, so the atlas is a bad name on each pass while the
    // sprite name is a good one.
    EXPECT_FALSE(FindSpriteFile(bad[0] ? bad : "..", "cara001").has_value()) << bad;
  }
  EXPECT_TRUE(IsSafeResourceName("cara001_fron"));
  // A well-formed name with no file behind it gives an empty result, not an error.
  EXPECT_FALSE(FindSpriteFile("no_such_atlas", "no_such_sprite").has_value());
}

}  // namespace
}  // namespace cancha
