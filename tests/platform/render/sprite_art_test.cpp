/*
 * Follows a sprite from its atlas and name to the pixels on screen. FindSpriteArt picks a file,
 * with the rules of names.txt as the last resort, and SdlRenderer rasterises it, keeps the result
 * and counts its loads and placeholders. The ArtFolder tests write small drawings into a temporary
 * folder and point the assets directory there; the ShippedArt tests read the game's own art set.
 * The assets directory is shared state, so it must be set before a lookup and put back afterwards.
 * CentrePixel and Frame both end the frame themselves before reading it back.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "../../temp_dir.h"
#include "platform/core/paths.h"
#include "platform/render/composed_art.h"
#include "platform/render/kit_colours.h"
#include "platform/render/resources.h"
#include "platform/render/sdl_renderer.h"

namespace cancha {
namespace {

namespace fs = std::filesystem;

// Makes any missing folders first and replaces an existing file. The stream is a temporary that
// closes at the end of its statement, so the file is complete on return; binary mode keeps the
// line ends as given.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A square of one colour, as the art set's files are written.
std::string SquareSvg(const char* fill) {
  // The square fills its whole canvas, so any point well inside the drawn sprite shows the fill
  // colour.
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)") +
         R"(<rect x="0" y="0" width="64" height="64" fill=")" + fill + R"("/></svg>)";
}

// Points the assets at a folder of the test's own for its lifetime.
class ArtFolder : public ::testing::Test {
 protected:
  // The old folder is read before it is replaced, since TearDown has nothing else to restore it
  // from.
  void SetUp() override {
    previous_ = AssetsDir();
    SetAssetsDir(dir.path());
  }
  // Runs after a failed assertion too, and before dir is destroyed, so the next test does not
  // inherit this folder.
  void TearDown() override { SetAssetsDir(previous_); }
  // Only builds the path, extension included in rel; the file may or may not exist.
  fs::path Art(const std::string& rel) const { return dir.path() / "art" / rel; }
  test::TempDir dir;

 private:
  fs::path previous_;
};

TEST(ArtNames, PatternsMatchWholeNamesIgnoringCase) {
  // A star stands for any run of characters, even an empty one, which is why "*coin*" takes
  // "Coin". In "cara013" the star of "cara*3" takes "01", but "cara013_fron" has text left over
  // and fails. "a*b*c" needs a c after the b, which "axxbyy" lacks.
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } rows[] = {
      {"*coin*", "gui_header_coin", true},
      {"*coin*", "gui_shop_2000_coins", true},
      {"*coin*", "Coin", true},
      {"*coin*", "gui_header_energy", false},
      {"*_energy", "gui_shop_500_energy", true},
      {"*_energy", "barra_energia", false},
      {"*_energy", "energy_bar", false},
      {"cara*3", "cara013", true},
      {"cara*3", "cara013_fron", false},
      {"cara*3_fron", "cara013_fron", true},
      {"cara*3_fron", "cara000_lado", false},
      {"game/*oso*", "game/entrada_oso1", true},
      {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},
      {"exact", "exact", true},
      {"exact", "exactly", false},
      {"*", "", true},
      {"", "x", false},
  };
  for (const auto& r : rows) EXPECT_EQ(GlobMatches(r.pattern, r.name), r.matches) << r.pattern << " ~ " << r.name;
}

TEST(ArtNames, RulesReadInOrderSkippingCommentsAndBadLines) {
  // Three lines survive: the two bottles and the bear. "lonely" names no drawing, two targets lead
  // out of the art folder, and "one two" has a word too many. A comment after a rule is cut off
  // without losing the rule.
  const auto rules = ParseArtNameRules(
      "# a comment\n"
      "\n"
      "*bottle_red*   icons/bottle_red   # the narrow rule first\n"
      "*bottle*       icons/bottle_blue\n"
      "lonely\n"
      "*x*  ../outside\n"
      "*y*  /absolute\n"
      "*z*  one two\n"
      "game/*oso*     powers/bear\n");
  ASSERT_EQ(rules.size(), 3u);
  // Both bottle rules fit this name and the first one wins. With the two lines swapped, the red
  // bottle would be drawn blue.
  EXPECT_EQ(MatchArtNameRule(rules, "Menu", "gui_shop_bottle_red"), "icons/bottle_red");
  EXPECT_EQ(MatchArtNameRule(rules, "Menu", "gui_shop_bottle_blue"), "icons/bottle_blue");
  // An atlas in the pattern keeps the rule to that atlas.
  EXPECT_EQ(MatchArtNameRule(rules, "game", "entrada_oso2"), "powers/bear");
  // The same name under another atlas finds nothing, because this pattern is held against
  // "Menu/entrada_oso2".
  EXPECT_EQ(MatchArtNameRule(rules, "Menu", "entrada_oso2"), "");
  // The name fits "*x*", so an empty answer shows that the line with the outside path was dropped
  // and not merely passed over.
  EXPECT_EQ(MatchArtNameRule(rules, "game", "x_file"), "");
}

TEST_F(ArtFolder, TheSpritesOwnFileComesFirstThenTheSharedDrawingThenTheRules) {
  // This rule fits every coin name below, so whenever another file is expected it has to win over
  // the rule.
  Write(Art("names.txt"), "*coin* icons/coin\n");
  Write(Art("icons/coin.svg"), SquareSvg("#ffc62e"));
  Write(Art("Menu/gui_shop_2000_coins.svg"), SquareSvg("#ff0000"));
  Write(Art("gui_header_coin.svg"), SquareSvg("#00ff00"));
  Write(dir.path() / "sprites" / "Menu" / "gui_shop_15_coins.png", "not read here");

  // "gui_shop_1200_coins" has no file of its own and falls through to the rule, while
  // "icono_moneda" fits no rule. "../icons/coin" would lead to a real file and also fits "*coin*",
  // so names with ".." must be refused before either step.
  const struct {
    const char* atlas;
    const char* name;
    fs::path expected;  // empty: no art, placeholder
  } rows[] = {
      {"Menu", "gui_shop_2000_coins", Art("Menu/gui_shop_2000_coins.svg")},
      {"Menu", "gui_shop_15_coins", dir.path() / "sprites" / "Menu" / "gui_shop_15_coins.png"},
      {"", "gui_header_coin", Art("gui_header_coin.svg")},
      {"Menu", "gui_header_coin", Art("gui_header_coin.svg")},
      {"Menu", "gui_shop_1200_coins", Art("icons/coin.svg")},
      {"Menu", "icono_moneda", {}},
      {"Menu", "../icons/coin", {}},
      {"..", "coin", {}},
  };
  for (const auto& r : rows) {
    const auto found = FindSpriteArt(r.atlas, r.name);
    if (r.expected.empty()) {
      EXPECT_FALSE(found.has_value()) << r.atlas << "/" << r.name << " -> " << found.value_or("");
    } else {
      // A sprite that is not found compares as an empty path and fails with its name, where
      // reading an empty optional would not.
      EXPECT_EQ(found.value_or(""), r.expected) << r.atlas << "/" << r.name;
    }
  }
}

TEST_F(ArtFolder, ARuleNamingAMissingDrawingMeansPlaceholder) {
  Write(Art("names.txt"), "*coin* icons/nothing_here\n");
  // A rule that fits is not enough: the drawing counts only if its file is there.
  EXPECT_FALSE(FindSpriteArt("Menu", "gui_header_coin").has_value());
}

// The colour at the centre of `r` after drawing, read back from a saved frame.
SDL_Color CentrePixel(OffscreenRenderer& off, const fs::path& file, const Rect& r) {
  // Ends the frame itself, so the caller must have begun one, drawn into it and not ended it.
  off.renderer().EndFrame();
  EXPECT_TRUE(off.SavePng(file));
  SDL_Surface* s = IMG_Load(file.string().c_str());
  EXPECT_NE(s, nullptr);
  SDL_Color c{0, 0, 0, 0};
  // A picture that cannot be read gives transparent black, with the failure already recorded
  // above.
  if (!s) return c;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  // r is in design pixels and the picture in output pixels. At 1280 by 720 the two are the same,
  // so a 64 square at (100, 100) is read at (132, 132).
  const Vec2 o = off.renderer().viewport().DesignToOutput(r.Center());
  const auto* px = static_cast<const Uint8*>(rgba->pixels) + static_cast<int>(o.y) * rgba->pitch +
                   static_cast<int>(o.x) * 4;
  c = {px[0], px[1], px[2], px[3]};
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  return c;
}

TEST_F(ArtFolder, SvgArtIsDrawnTintedAndRasterisedOncePerSize) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // A tint multiplies the drawing's colours, so white takes on the tint exactly.
  Write(Art("icons/square.svg"), SquareSvg("#ffffff"));
  Write(Art("names.txt"), "square* icons/square\n");
  OffscreenRenderer off(1280, 720);
  ASSERT_TRUE(off.ok()) << off.error();
  auto& r = static_cast<SdlRenderer&>(off.renderer());
  const Rect where{100, 100, 64, 64};
  SpriteStyle blue;
  blue.tint = Color::Rgb(0, 0, 255);

  r.BeginFrame(Color::Black());
  r.DrawSprite("Menu", "square_a", where, blue);
  const SDL_Color c = CentrePixel(off, dir / "a.png", where);
  EXPECT_LT(c.r, 20);
  EXPECT_GT(c.b, 230) << "the white drawing takes the tint";
  EXPECT_EQ(r.spriteArtLoads(), 1u);

  // The same sprite at a size of the same step is not read again; a much
  // larger one is rasterised afresh, sharp; a second name is its own entry.
  r.BeginFrame(Color::Black());
  for (int i = 0; i < 5; ++i) r.DrawSprite("Menu", "square_a", {100, 100, 60, 60}, {});
  EXPECT_EQ(r.spriteArtLoads(), 1u);
  r.DrawSprite("Menu", "square_a", {0, 0, 400, 400}, {});
  EXPECT_EQ(r.spriteArtLoads(), 2u);
  r.DrawSprite("Menu", "square_a", {0, 0, 400, 400}, {});
  // The loads run 1 at size 64, still 1 at 60, 2 at 400, and 3 here. Rules lead square_b to the
  // same file as square_a, but what is kept goes by the sprite and not by the file.
  r.DrawSprite("game", "square_b", where, {});
  EXPECT_EQ(r.spriteArtLoads(), 3u);
  EXPECT_EQ(r.placeholderSprites(), 0u);
}

TEST_F(ArtFolder, MissingOrBrokenArtFallsBackToThePlaceholderOnce) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The file exists and a rule leads to it, so the lookup succeeds and the failure comes only when
  // it is rasterised.
  Write(Art("icons/broken.svg"), "this is not a drawing");
  Write(Art("names.txt"), "broken* icons/broken\n");
  OffscreenRenderer off(640, 360);
  ASSERT_TRUE(off.ok()) << off.error();
  auto& r = static_cast<SdlRenderer&>(off.renderer());
  r.BeginFrame(Color::Black());
  for (int i = 0; i < 3; ++i) {
    r.DrawSprite("Menu", "no_such_sprite", {0, 0, 64, 64}, {});
    r.DrawSprite("Menu", "broken_one", {0, 0, 64, 64}, {});
    // A different size of a drawing that failed must not be a reason to read it again.
    r.DrawSprite("Menu", "broken_one", {0, 0, 300, 300}, {});
  }
  // Nine draws but two sprites: placeholders are counted by sprite and not by draw or by size. The
  // missing one has no file to load, which leaves at most one load, for the broken one.
  EXPECT_EQ(r.placeholderSprites(), 2u);
  EXPECT_LE(r.spriteArtLoads(), 1u) << "a file that did not load is not tried every frame";
}

// The pixels of a finished frame, RGBA, read back from a saved picture.
struct Frame {
  // Stays null when the picture could not be read, so a test asserts on it before calling At.
  SDL_Surface* s = nullptr;
  // Ends the frame before saving, so everything to be checked must be drawn already; a second
  // Frame needs a new BeginFrame.
  explicit Frame(OffscreenRenderer& off, const fs::path& file) {
    off.renderer().EndFrame();
    EXPECT_TRUE(off.SavePng(file));
    if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
      s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  // The Frame owns its surface, so it is built in place and not copied. SDL_FreeSurface accepts
  // null, which covers a failed load.
  ~Frame() { SDL_FreeSurface(s); }
  SDL_Color At(int x, int y) const {
    // x and y are output pixels and must lie inside the picture. The tests that use this render at
    // 1280 by 720, where design pixels can be passed as they are.
    const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {px[0], px[1], px[2], px[3]};
  }
  // All three channels must be low, so the magenta background, with red and blue at 255, never
  // counts as outline.
  static bool Dark(SDL_Color c) { return c.r < 90 && c.g < 90 && c.b < 90; }
};

// Color holds channels from 0 to 1 and SDL bytes, hence the 255. Fewer than 12 steps of difference
// in each channel pass, and alpha is not looked at.
bool Near(SDL_Color c, Color want) {
  return std::abs(c.r - want.r * 255) < 12 && std::abs(c.g - want.g * 255) < 12 && std::abs(c.b - want.b * 255) < 12;
}

TEST(ShippedArt, AComposedPlayerIsDrawnInHisKitsColours) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  test::TempDir dir;
  OffscreenRenderer off(1280, 720);
  ASSERT_TRUE(off.ok()) << off.error();
  auto& r = static_cast<SdlRenderer&>(off.renderer());
  r.BeginFrame(Color::Black());
  const Rect a{100, 100, 256, 256}, b{500, 100, 256, 256};
  FootballerLook look;
  look.kit = 3;
  look.number = 7;
  r.DrawSprite(kFootballerAtlas, FootballerSprite(look, FootballerPart::Body), a, {});
  // The second shirt is drawn in the same frame as the first. If a tint stayed with the kept
  // drawing, this one would come out in the colour of kit 3.
  look.kit = 5;
  r.DrawSprite(kFootballerAtlas, FootballerSprite(look, FootballerPart::Body), b, {});
  Frame f(off, dir.path() / "kits.png");
  ASSERT_NE(f.s, nullptr);
  // Low on the shirt, under the number and over the hem.
  const SDL_Color red = f.At(static_cast<int>(a.x + a.w * 0.5f), static_cast<int>(a.y + a.h * 0.70f));
  // For b that is 500 + 128 across and 100 + 179 down, pixel (628, 279).
  const SDL_Color green = f.At(static_cast<int>(b.x + b.w * 0.5f), static_cast<int>(b.y + b.h * 0.70f));
  EXPECT_TRUE(Near(red, KitColoursOf(3).shirt)) << int(red.r) << "," << int(red.g) << "," << int(red.b);
  EXPECT_TRUE(Near(green, KitColoursOf(5).shirt)) << int(green.r) << "," << int(green.g) << "," << int(green.b);
  EXPECT_EQ(r.placeholderSprites(), 0u);
}

TEST(ShippedArt, AButtonKeepsItsOutlineAtAnySize) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  test::TempDir dir;
  OffscreenRenderer off(1280, 720);
  ASSERT_TRUE(off.ok()) << off.error();
  auto& r = off.renderer();
  r.BeginFrame(Color::Rgb(255, 0, 255));
  // One is much wider than high and the other the reverse, so stretching the whole drawing would
  // thicken the outline in a different direction on each.
  const Rect wide{100, 100, 400, 56}, tall{700, 100, 90, 200};
  r.DrawSprite("game", "boton_partido", wide, {});
  r.DrawSprite("game", "boton_partido", tall, {});
  Frame f(off, dir.path() / "buttons.png");
  ASSERT_NE(f.s, nullptr);
  // The outline's width across the left edge and down the top edge.
  const auto across = [&](const Rect& b) {
    // Adds one for each dark pixel on the middle row, from the left edge to the centre, so only
    // one side's outline is met. For the wide button that is row 128, columns 100 to 299.
    int n = 0;
    const int y = static_cast<int>(b.y + b.h / 2);
    for (int x = static_cast<int>(b.x); x < b.x + b.w / 2; ++x) n += Frame::Dark(f.At(x, y));
    return n;
  };
  const auto down = [&](const Rect& b) {
    // Goes down the middle column through the top quarter only, far from the bottom outline.
    int n = 0;
    const int x = static_cast<int>(b.x + b.w / 2);
    for (int y = static_cast<int>(b.y); y < b.y + b.h / 4; ++y) n += Frame::Dark(f.At(x, y));
    return n;
  };
  for (const Rect& b : {wide, tall}) {
    EXPECT_GT(across(b), 0);
    // Two pixels of difference are allowed for smoothed edges.
    EXPECT_NEAR(across(b), down(b), 2) << "a stretched button would have thick sides or a thick top";
  }
  // The outline must also be alike from one button to the other, and not just even within each.
  EXPECT_NEAR(across(wide), across(tall), 2);

  // Small buttons on fractional places (the header's): the slices meet on
  // whole pixels, so no line of background or doubled outline shows across
  // the middle.
  r.BeginFrame(Color::Rgb(255, 0, 255));
  // Positions and sizes both have fractions, so the inner edges of the slices would fall between
  // pixels unless they are rounded together.
  const Rect smalls[] = {{100.3f, 5.4f, 150.0f, 35.3f}, {300.5f, 7.7f, 124.6f, 36.6f}, {500.8f, 3.1f, 90.2f, 33.4f}};
  for (const Rect& b : smalls) r.DrawSprite("game", "boton_partido", b, {});
  Frame g(off, dir.path() / "small_buttons.png");
  ASSERT_NE(g.s, nullptr);
  for (const Rect& b : smalls) {
    // Three columns are read through the middle 40 percent of the height, clear of the real
    // outline. On the first button the left column is x = 145, from y = 15 to 30.
    for (const float across01 : {0.3f, 0.5f, 0.7f}) {
      const int x = static_cast<int>(b.x + b.w * across01);
      for (int y = static_cast<int>(b.y + b.h * 0.3f); y < b.y + b.h * 0.7f; ++y) {
        const SDL_Color c = g.At(x, y);
        // The bounds leave some slack around pure magenta, so a seam blended a little with the
        // button still counts as background.
        const bool background = c.r > 200 && c.g < 60 && c.b > 200;
        EXPECT_FALSE(background || Frame::Dark(c))
            << "a seam at " << x << "," << y << " in the button at " << b.x << "," << b.y;
      }
    }
  }
}

// The art set the game ships: every drawing renders, and every rule names one.
TEST(ShippedArt, EveryDrawingRendersAndEveryRuleNamesOne) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const fs::path art = AssetsDir() / "art";
  std::set<std::string> drawings;
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(art)) {
    if (e.path().extension() != ".svg") continue;
    ++files;
    // Stored as a rule writes its drawing: relative to the art folder, without extension and with
    // forward slashes, such as "icons/coin".
    drawings.insert(fs::relative(e.path(), art).replace_extension().generic_string());
    SDL_RWops* rw = SDL_RWFromFile(e.path().string().c_str(), "rb");
    ASSERT_NE(rw, nullptr) << e.path();
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 64, 64);
    // The SVG loader leaves the stream open, so it is closed here, ahead of the assertion that
    // could leave the test early.
    SDL_RWclose(rw);
    ASSERT_NE(s, nullptr) << e.path() << ": " << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    int opaque = 0;
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
      // The fourth byte of a pixel is alpha; above 200 it counts as painted, which leaves out
      // faint edges and shadows.
      for (int x = 0; x < rgba->w; ++x) opaque += row[x * 4 + 3] > 200;
    }
    // A layer of a composed sprite (a face's eyes and mouth, a collar) covers
    // little of its canvas; a drawing that stands alone covers a tenth.
    const std::string folder = e.path().parent_path().filename().string();
    const bool layer = folder == "footballer" || folder == "crest";
    // On a full 64 by 64 canvas, 4096 pixels, a drawing that stands alone needs more than 409
    // painted ones and a layer more than 40.
    EXPECT_GT(opaque, rgba->w * rgba->h / (layer ? 100 : 10)) << e.path() << " draws almost nothing";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
  }
  // An empty or wrong folder would pass the loop without checking anything; this lower bound
  // catches it.
  EXPECT_GT(files, 20);
  std::ifstream in(art / "names.txt");
  // The extra parentheses around the first iterator keep this from being read as the declaration
  // of a function.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto rules = ParseArtNameRules(text);
  EXPECT_GT(rules.size(), 20u);
  // A rule whose drawing was renamed or removed fails here, where in the game it would only show a
  // placeholder.
  for (const ArtNameRule& r : rules) EXPECT_TRUE(drawings.count(r.drawing)) << r.pattern << " -> " << r.drawing;
}

// The sprites the screens ask for that the art set draws, and the drawing each
// one gets: one coin, one bolt, two bottles, a badge per position, an icon per
// power family, the action buttons, a face and a body for every player, the menu's footballers.
TEST(ShippedArt, TheGamesSpriteNamesFindTheirDrawings) {
  // The drawing column is the path under the art folder without its extension. Many names share
  // one drawing, so a new or moved rule in names.txt that catches a name too early shows up here
  // as the wrong drawing.
  const struct {
    const char* atlas;
    const char* name;
    const char* drawing;
  } rows[] = {
      {"", "gui_header_coin", "icons/coin"},
      {"Menu", "gui_shop_2000_coins", "icons/coin"},
      {"Menu", "gui_shop_15_coins", "icons/coin"},
      {"game", "icono_moneda", "icons/coin"},
      {"", "gui_header_energy", "icons/power"},
      {"Menu", "gui_shop_5000_energy", "icons/power"},
      {"Menu", "gui_shop_125_energy", "icons/power"},
      {"", "gui_header_bottle_blue", "icons/bottle_blue"},
      {"", "gui_header_bottle_red", "icons/bottle_red"},
      {"Menu", "gui_shop_bottle_blue", "icons/bottle_blue"},
      {"Menu", "gui_shop_bottle_red", "icons/bottle_red"},
      {"game", "icono_botella_azul", "icons/bottle_blue"},
      {"game", "icono_botella_roja", "icons/bottle_red"},
      {"Gestion", "gui_manage_card_base_player_GK", "badges/gk"},
      {"Gestion", "gui_manage_card_base_player_DEF", "badges/def"},
      {"Gestion", "gui_manage_card_base_player_MF", "badges/mf"},
      {"game", "gui_manage_card_base_player_mid", "badges/mf"},
      {"Gestion", "gui_manage_card_base_player_FWD", "badges/fwd"},
      {"game", "entrada_fuego", "powers/fire"},
      {"game", "chute_trueno", "powers/thunder"},
      {"game", "fenix_basico", "powers/phoenix"},
      {"game", "fenix_fuego", "powers/phoenix"},
      {"game", "dragon_trueno", "powers/dragon"},
      {"game", "chute_lobo2", "powers/wolf"},
      {"game", "entrada_pantera", "powers/panther"},
      {"game", "entrada_oso1", "powers/bear"},
      {"game", "atrapar_especial_mono", "powers/star"},
      {"game", "Icono001_Pasar", "actions/pass"},
      {"game", "Icono014_Chutar", "actions/shoot"},
      {"game", "Icono019_Atrapar", "actions/catch"},
      {"Gestion", "gui_manage_card_base_stars_00", "cards/stars_0"},
      {"Gestion", "gui_manage_card_base_stars_05", "cards/stars_5"},
      {"Gestion", "Gestion_Cuerpo01", "player/body_light"},
      {"Gestion", "Gestion_Cuerpo02", "player/body_keeper"},
      {"Gestion", "Gestion_Cuerpo03", "player/body_tan"},
      {"Gestion", "Gestion_Cuerpo04", "player/body_dark"},
      {"Gestion", "cara079_fron", "player/head_e"},
      {"caras", "cara001", "player/head_b"},
      {"Menu", "gui_main_character_left_01", "Menu/gui_main_character_left_01"},
      {"Menu", "gui_main_character_left_02", "Menu/gui_main_character_left_02"},
      {"Menu", "gui_main_character_right_01", "Menu/gui_main_character_right_01"},
      {"Menu", "gui_main_character_right_02", "Menu/gui_main_character_right_02"},
      {"clips", "Arbitro", "clips/referee"},
      {"clips", "TransicionResolucion", "clips/and_now"},
      {"clips", "BalonViajando02", "clips/ball_flight"},
      {"clips", "PelotaViajandoTodos", "clips/ball_flight"},
      {"clips", "PorteroSiAtrapa", "clips/keeper_catch"},
      {"clips", "PorteroAtrapaIntencion", "clips/keeper_catch"},
      {"clips", "PorteroNoAtrapa", "clips/keeper_miss"},
      {"clips", "PorteroDespejaSi", "clips/keeper_clear"},
      {"clips", "PorteroDespejaNo", "clips/keeper_miss"},
      {"clips", "PorteroQuieto", "clips/goal"},
      {"clips", "PasePortero", "clips/pass"},
      {"clips", "MarcarGol", "clips/net"},
      {"clips", "ChuteLadoEspecialDragon", "clips/shot"},
      {"clips", "EntradaSueloResolucion", "clips/tackle"},
      {"clips", "InterceptarSueloResolucionNo", "clips/intercept"},
      {"clips", "Aguantar", "clips/pitch"},
      {"game", "boton_partido", "frames/button"},
      {"game", "gui_gameplay_rival_card", "frames/panel"},
      {"game", "barra_energia", "ui/bar"},
      {"Menu", "gui_main_button_sound_off", "icons/sound_off"},
      {"Menu", "gui_tournament_level_block", "icons/lock"},
      {"", "gui_tournament_lock", "icons/lock"},
      {"", "gui_tournament_marker", "icons/marker"},
      {"Menu", "gui_tournament_001", "icons/cup_bronze"},
      {"Menu", "gui_tournament_008", "icons/cup_gold"},
  };
  for (const auto& r : rows) {
    const auto found = FindSpriteArt(r.atlas, r.name);
    // The found path is cut down to that same form by its text alone. A sprite without art gives
    // an empty string, which matches no row.
    EXPECT_EQ(found.value_or("").lexically_relative(AssetsDir() / "art").replace_extension().generic_string(),
              r.drawing)
        << r.atlas << "/" << r.name;
  }
  // A crest picture has no drawing of its own: crests are composed in the
  // team's colours (composed_art.h), and the old name keeps its placeholder.
  EXPECT_FALSE(FindSpriteArt("escudos", "Escudo013").has_value());
}

}  // namespace
}  // namespace cancha
