/*
 * Draws real frames through SDL with no display, saves them as PNG and reads them back to check
 * size, placement and pixels. Coordinates are design pixels on a 1280 by 720 canvas, which the
 * viewport fits into the output with bars where the shape differs. The cached layer and the
 * in-place blending are shortcuts, and their tests hold them to the exact bytes of the plain path.
 * Pixels does the reading back, after EndFrame has completed the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/sdl_renderer.h"
#include "platform/ui/screenshot.h"
#include "platform/ui/widgets.h"

namespace cancha::ui {
namespace {

struct SizeCase {
  int w, h;
};
class Screenshot : public ::testing::TestWithParam<SizeCase> {
 protected:
  // SDL reads this variable when its video part starts, so it has to be set before anything is
  // rendered; the dummy driver needs no display.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_P(Screenshot, WritesANonEmptyPngOfTheRequestedSize) {
  UiSystem ui;
  auto& panel = ui.root().Add<Panel>("panel");
  panel.size = {600, 400};
  panel.color = Color::Rgb(200, 60, 40);
  auto& face = panel.Add<Sprite>("face");
  face.SetSprite("caras", "cara007");
  face.size = {128, 128};
  auto& l = panel.Add<Label>("title");
  l.SetText("Cancha");
  l.size = {300, 40};
  l.localPosition = {0, 150};

  auto file = std::filesystem::temp_directory_path() /
              ("cancha_shot_" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + ".png");
  // Clears away a file left by an earlier run, so that finding one below proves this run wrote it.
  std::filesystem::remove(file);
  ScreenshotResult res = RenderToPng(ui, GetParam().w, GetParam().h, file);
  ASSERT_TRUE(res.ok) << res.error;
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 100u);

  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, GetParam().w);
  EXPECT_EQ(s->h, GetParam().h);
  // The red panel is where the letterboxed design canvas puts it.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  // The sample lies 200 right of and 120 below the centre: inside the 600 by 400 panel, but clear
  // of the face (64 to each side) and the title (150 to each side). At 640 by 480 the scale is 0.5
  // with a 60 pixel bar, so design (840, 480) becomes output (420, 300).
  Vec2 o = Viewport::Fit(GetParam().w, GetParam().h).DesignToOutput(Vec2{640 + 200, 360 + 120});
  // Rows are stepped by pitch, the length of a row in bytes, which may be more than width times
  // four.
  const auto* px = static_cast<const Uint8*>(rgba->pixels) + static_cast<int>(o.y) * rgba->pitch +
                   static_cast<int>(o.x) * 4;
  EXPECT_GT(px[0], 150);
  EXPECT_LT(px[1], 100);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  std::filesystem::remove(file);
}

// The first size has the canvas's own 16:9 shape; the other two are taller for their width and get
// bars above and below.
INSTANTIATE_TEST_SUITE_P(Sizes, Screenshot,
                         ::testing::Values(SizeCase{1280, 720}, SizeCase{640, 480}, SizeCase{300, 900}));

TEST(SdlTextCache, TextsNotShownForAWhileAreDropped) {
  // A scoreboard clock makes a new text every tick; the cache must not keep them all.
  OffscreenRenderer off(320, 180);
  ASSERT_TRUE(off.ok()) << off.error();
  auto& r = static_cast<SdlRenderer&>(off.renderer());
  ASSERT_TRUE(r.hasFont()) << "the DejaVu font is a build dependency";
  r.BeginFrame(Color::Black());
  // All 300 texts belong to one frame and must all stay: texts leave the cache for lack of use,
  // not because it holds many.
  for (int i = 0; i < 300; ++i) r.DrawText(std::to_string(i), {10, 10}, {});
  r.EndFrame();
  EXPECT_EQ(r.textCacheSize(), 300u);
  // The numbers go unused for 130 frames, longer than the cache keeps them, while "45:00" is drawn
  // in each frame and is the one entry left.
  for (int f = 0; f < 130; ++f) {
    r.BeginFrame(Color::Black());
    r.DrawText("45:00", {10, 10}, {});
    r.EndFrame();
  }
  EXPECT_EQ(r.textCacheSize(), 1u);
}

// The pixels of a saved offscreen frame, as RGBA bytes.
std::vector<Uint8> Pixels(OffscreenRenderer& off, const std::filesystem::path& file) {
  EXPECT_TRUE(off.SavePng(file));
  SDL_Surface* s = IMG_Load(file.string().c_str());
  std::vector<Uint8> out;
  if (!s) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  for (int y = 0; rgba && y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    // Copies only the visible width of a row, so padding at its end cannot make two equal pictures
    // differ.
    out.insert(out.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  std::filesystem::remove(file);
  return out;
}

TEST(SdlCachedLayer, ShowsThePaintedPixelsAndPaintsOnlyOnAChange) {
  OffscreenRenderer off(640, 480);  // letterboxed: bars above and below
  ASSERT_TRUE(off.ok()) << off.error();
  auto& r = static_cast<SdlRenderer&>(off.renderer());
  int paints = 0;
  Color stripe = Color::Rgb(30, 140, 60);
  // The stripe is captured by reference, so a new colour shows at the next painting. The cache
  // cannot notice that by itself; the caller has to pass a new version.
  auto paint = [&](Renderer& to) {
    ++paints;
    to.FillRect({0, 0, 1280, 720}, Color::Rgb(20, 90, 40));
    to.FillRect({100, 100, 300, 500}, stripe);
    to.Line({0, 0}, {1280, 720}, Color{1, 1, 1, 0.5f}, 3.0f);  // blended onto the layer below
    to.FillEllipse({600, 300, 80, 80}, Color::White());
  };
  auto frame = [&](bool cached, uint64_t version) {
    r.BeginFrame(Color::Black());
    // The clip is the top left quarter of the canvas. If DrawCachedLayer dropped it, the red fill
    // below would spread over the rest.
    r.SetClip({0, 0, 640, 360});  // a clip set before stays in force after
    if (cached) {
      r.DrawCachedLayer("pitch", version, paint);
    } else {
      paint(r);
    }
    // A cached frame that still held the red of the frame before would come out redder than the
    // direct one.
    r.FillRect({0, 0, 1280, 720}, Color::Rgb(200, 0, 0).WithAlpha(0.5f));
    r.ClearClip();
    r.EndFrame();
  };
  const auto dir = std::filesystem::temp_directory_path();
  frame(false, 0);
  const std::vector<Uint8> direct = Pixels(off, dir / "cancha_layer_direct.png");
  frame(true, 1);
  EXPECT_EQ(Pixels(off, dir / "cancha_layer_first.png"), direct);
  frame(true, 1);
  EXPECT_EQ(Pixels(off, dir / "cancha_layer_again.png"), direct);
  EXPECT_EQ(r.layerPaints(), 1u) << "the same version is shown from the kept picture";
  stripe = Color::Rgb(250, 250, 0);
  frame(true, 2);
  // Painting directly gives the picture to expect and must not disturb the kept one: the cached
  // frame that follows shows version 2 without painting it again.
  frame(false, 0);
  const std::vector<Uint8> changed = Pixels(off, dir / "cancha_layer_changed.png");
  frame(true, 2);
  EXPECT_EQ(Pixels(off, dir / "cancha_layer_changed2.png"), changed);
  EXPECT_EQ(r.layerPaints(), 2u);
  EXPECT_NE(changed, direct);
  r.SetOutputSize(320, 240);  // a new size paints afresh
  frame(true, 2);
  EXPECT_EQ(r.layerPaints(), 3u);
  EXPECT_EQ(paints, 5);  // two direct frames, three fresh pictures
}

// Frames over a kept picture put back only what the last frames drew over
// it: whatever moved, went away, was turned or clipped must leave no trace,
// so the last frame looks as it does drawn on its own.
TEST(SdlCachedLayer, FramesOverTheKeptPictureLeaveNoTrace) {
  auto paint = [](Renderer& to) {
    for (int i = 0; i < 12; ++i) {
      to.FillRect({static_cast<float>(i) * 110.0f, 0, 110, 720},
                  i % 2 ? Color::Rgb(30, 140, 60) : Color::Rgb(20, 110, 50));
    }
    to.Line({640, 0}, {640, 720}, Color{1, 1, 1, 0.9f}, 3.0f);
  };
  // Nearly everything moves with the frame number, x by 83 a frame, so each frame uncovers places
  // that the one before had drawn on.
  auto overlay = [](Renderer& r, int f) {
    const float x = 100.0f + static_cast<float>(f) * 83.0f;
    r.FillRect({x, 80, 60, 40}, Color::Rgb(200, 30, 30));
    r.FillRect({1100.0f - x, 300, 120, 90}, Color{0, 0, 0, 0.35f});
    r.FillEllipse({x, 400, 26, 26}, Color::Rgb(240, 120, 20));
    r.Line({x, 600}, {x + 50.0f, 650}, Color{1, 1, 1, 1}, 2.5f);
    r.DrawText(std::to_string(f), {x, 220}, {});
    SpriteStyle turned;
    turned.rotation = static_cast<float>(f) * 25.0f;
    r.DrawSprite("caras", "cara007", {900.0f - x * 0.5f, 500, 90, 90}, turned);
    // Drawn on odd frames only, so frame 4 has to clear away the card of frame 3.
    if (f % 2 == 1) r.FillRect({400, 120, 480, 300}, Color{0.07f, 0.1f, 0.2f, 0.94f});  // a card now and then
  };
  struct Case {
    const char* what;
    int last;          // the frame compared
    int clippedFrame;  // a frame drawn under a clip (-1: none)
  };
  const auto dir = std::filesystem::temp_directory_path();
  for (const Case& c : {Case{"moving", 4, -1}, Case{"card gone", 5, -1}, Case{"after a clipped frame", 5, 3}}) {
    OffscreenRenderer off(640, 360);
    ASSERT_TRUE(off.ok()) << off.error();
    Renderer& r = off.renderer();
    for (int f = 0; f <= c.last; ++f) {
      r.BeginFrame(Color::Black());
      // In this frame the layer is put back only inside the clip, while the overlay is drawn
      // everywhere. Later frames must still restore what this one left outside.
      if (f == c.clippedFrame) r.SetClip({0, 0, 700, 400});
      r.DrawCachedLayer("pitch", 1, paint);
      r.ClearClip();
      overlay(r, f);
      r.EndFrame();
    }
    // A renderer with no earlier frames shows what the last frame should look like on its own.
    OffscreenRenderer fresh(640, 360);
    ASSERT_TRUE(fresh.ok()) << fresh.error();
    fresh.renderer().BeginFrame(Color::Black());
    fresh.renderer().DrawCachedLayer("pitch", 1, paint);
    overlay(fresh.renderer(), c.last);
    fresh.renderer().EndFrame();
    EXPECT_EQ(Pixels(off, dir / "cancha_layer_frames.png"), Pixels(fresh, dir / "cancha_layer_alone.png")) << c.what;
  }
}

// See-through rectangles blended straight on the offscreen surface must give
// SDL's own pixels: the same edges (fractional, off the surface, clipped,
// thinner than a pixel) and the same arithmetic for every alpha.
TEST(SdlSeeThroughRects, BlendedOnTheSurfaceLikeSdl) {
  // The surface is declared first because the renderer is created on it, and the destructor goes
  // the other way round: the renderer before the surface it draws to.
  struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
      SDL_DestroyRenderer(sdl);
      SDL_FreeSurface(surface);
    }
  };
  Target viaSdl, inPlace;
  ASSERT_TRUE(viaSdl.sdl && inPlace.sdl) << SDL_GetError();
  {
    // Only b is given the surface, which lets it blend in place; a leaves the blending to SDL.
    // Both are gone at the end of this block, before Target destroys the SDL renderers they use.
    SdlRenderer a(viaSdl.sdl, 640, 360);
    SdlRenderer b(inPlace.sdl, 640, 360, inPlace.surface);
    struct Case {
      Rect r;
      Color c;
    };
    // The output is half the design size, so a left edge of 11.3 falls at 5.65 and a width of 0.4
    // becomes 0.2 of a pixel. The alphas include 0 and the steps next to both ends, 1/255 and
    // 254/255.
    const std::vector<Case> cases = {
        {{11.3f, 21.5f, 300.5f, 201.9f}, Color{0.9f, 0.2f, 0.1f, 0.5f}},
        {{-40.0f, -30.0f, 200.0f, 100.0f}, Color{0.0f, 0.0f, 0.0f, 0.35f}},  // off the top left
        {{1200.0f, 650.0f, 400.0f, 400.0f}, Color{1.0f, 1.0f, 1.0f, 0.94f}},  // off the bottom right
        {{500.0f, 100.0f, 0.4f, 300.0f}, Color{0.2f, 0.9f, 0.9f, 0.6f}},      // thinner than a pixel
        {{600.0f, 300.0f, 80.0f, 80.0f}, Color{0.5f, 0.5f, 1.0f, 1.0f / 255.0f}},
        {{100.0f, 400.0f, 900.0f, 50.0f}, Color{0.3f, 0.6f, 0.1f, 254.0f / 255.0f}},
        {{700.0f, 40.0f, 300.0f, 300.0f}, Color{0.8f, 0.7f, 0.2f, 0.0f}},
    };
    for (SdlRenderer* r : {&a, &b}) {
      r->BeginFrame(Color::Black());
      // Something under the blends, in every channel.
      for (int i = 0; i < 16; ++i) {
        r->FillRect({static_cast<float>(i) * 80.0f, 0, 80, 720},
                    Color::Rgb(static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 15),
                               static_cast<uint8_t>(i * 7 + 40)));
      }
      for (const Case& k : cases) r->FillRect(k.r, k.c);
      r->SetClip({300, 200, 333.3f, 211.1f});
      for (const Case& k : cases) r->FillRect(k.r, k.c);
      r->ClearClip();
      r->Line({0, 0}, {1280, 720}, Color{1, 1, 1, 0.5f}, 3.0f);  // queued before, drawn first
      // SDL may hold the line back in its queue. A fill written straight to the surface must flush
      // that queue first, or the line would end up on top.
      r->FillRect({0, 0, 1280, 720}, Color{0.1f, 0.2f, 0.3f, 0.25f});
      r->EndFrame();
    }
  }
  const size_t bytes = static_cast<size_t>(viaSdl.surface->pitch) * 360;
  // With equal pitches one byte index means the same pixel and channel in both surfaces.
  ASSERT_EQ(viaSdl.surface->pitch, inPlace.surface->pitch);
  const auto* x = static_cast<const Uint8*>(viaSdl.surface->pixels);
  const auto* y = static_cast<const Uint8*>(inPlace.surface->pixels);
  // Starting first at the end lets std::min find the earliest difference. With a pitch of 2560,
  // byte 5130 would be reported as row 2.
  size_t differing = 0, first = bytes;
  for (size_t i = 0; i < bytes; ++i) {
    if (x[i] != y[i]) {
      ++differing;
      first = std::min(first, i);
    }
  }
  EXPECT_EQ(differing, 0u) << "first at byte " << first << " (row " << first / static_cast<size_t>(viaSdl.surface->pitch)
                           << ")";
}

TEST(ScreenshotErrors, ImpossibleSizeOrFolderIsReportedNotIgnored) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  UiSystem ui;
  auto dir = std::filesystem::temp_directory_path();
  EXPECT_FALSE(RenderToPng(ui, 0, 100, dir / "x.png").ok);
  // The size is valid here, so it is the saving that fails, and the result must carry a message as
  // well.
  ScreenshotResult res = RenderToPng(ui, 64, 64, "/nonexistent-folder-for-cancha/x.png");
  EXPECT_FALSE(res.ok);
  EXPECT_FALSE(res.error.empty());
}

}  // namespace
}  // namespace cancha::ui
