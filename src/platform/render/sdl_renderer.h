#pragma once
// SDL2 backends of Renderer. The declarations need no SDL header; the
// definitions (sdl_renderer.cpp) are built only when SDL2 is present
// (CANCHA_HAVE_SDL), into the window module (platform/window/window_backend.h)
// and into the programs that link the backend in.
//
//   SdlRenderer        draws on an SDL_Renderer it is given: SDL2_ttf text
//                      (DejaVu, CANCHA_FONT_PATH) through a text cache, SDL2_image
//                      sprites: SVG art rasterised at the size drawn, or bitmaps
//                      (resources.h says where), placeholder art for sprites
//                      without a file. Tints multiply the art's colours.
//   SdlWindow          a resizable window with that renderer, letterboxed to the
//                      1280 x 720 design canvas, and its events as InputEvents.
//   OffscreenRenderer  a software renderer on a memory surface: works with no
//                      display (SDL_VIDEODRIVER=dummy) and saves PNG files.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gamepad.h"
#include "platform/render/input_event.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_targets.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct _SDL_GameController;  // SDL's SDL_GameController

namespace cancha {

class SdlRenderer : public Renderer {
 public:
  /// Draws on `target` (not owned), whose output is `w` x `h` pixels.
  /// `pixels`, when given, is the surface a software `target` draws on:
  /// see-through rectangles are then blended on it directly, with SDL's own
  /// arithmetic, in a loop the compiler makes wide.
  SdlRenderer(SDL_Renderer* target, int w, int h, SDL_Surface* pixels = nullptr);
  ~SdlRenderer() override;

  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void FillRect(const Rect& r, Color c) override;
  void OutlineRect(const Rect& r, Color c, float thickness) override;
  void Line(Vec2 a, Vec2 b, Color c, float thickness) override;
  void FillEllipse(const Rect& bounds, Color c) override;
  void DrawSprite(std::string_view atlas, std::string_view name, const Rect& r,
                  const SpriteStyle& style) override;
  void DrawText(std::string_view utf8, Vec2 anchor, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, int fontSize) override;
  /// Kept as a texture of the output's size, drawn again on a new version,
  /// a new output size or when the renderer cannot draw into textures.
  void DrawCachedLayer(std::string_view key, uint64_t version,
                       const std::function<void(Renderer&)>& paint) override;
  void SetClip(const Rect& r) override;
  void ClearClip() override;
  int OutputWidth() const override { return w_; }
  int OutputHeight() const override { return h_; }

  /// The window was resized: the letterbox follows.
  void SetOutputSize(int w, int h);
  /// Cached text textures (for tests of the cache and the benchmark).
  size_t textCacheSize() const;
  /// Times a cached layer was painted afresh (for tests of the cache).
  uint64_t layerPaints() const;
  /// Art files read or rasterised so far: once per bitmap, once per SVG and
  /// size step (for tests of the sprite cache).
  uint64_t spriteArtLoads() const;
  /// Sprites drawn as placeholder art so far, once per atlas and name.
  uint64_t placeholderSprites() const;
  /// False when the font could not be opened (text is then skipped, logged once).
  bool hasFont() const;

 private:
  /// One drawing (not a composed sprite) over `r`.
  void DrawSpriteLayer(std::string_view atlas, std::string_view name, const Rect& r, const SpriteStyle& style);
  /// A frame drawing (a button, a panel) over `r` in nine slices.
  void DrawFrame(std::string_view atlas, std::string_view name, const Rect& r, Color tint);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  int w_, h_;
};

class SdlWindow final : public GameWindow {
 public:
  /// Opens a window of `w` x `h` with `title`; check ok() / error().
  SdlWindow(const std::string& title, int w, int h);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  Renderer& renderer() override { return *renderer_; }
  /// Starts SDL text input while `wantText` is true.
  std::vector<InputEvent> PollEvents(bool wantText = false) override;
  /// Full screen at the desktop's size.
  void SetFullScreen(bool on) override;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::string error_;
  bool textInputOn_ = false;
  /// The pads opened so far, closed with the window.
  std::vector<_SDL_GameController*> pads_;
  StickToKeys stick_;
};

class OffscreenRenderer final : public OffscreenCanvas {
 public:
  /// A `w` x `h` RGBA surface with a software renderer; check ok() / error().
  OffscreenRenderer(int w, int h);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  Renderer& renderer() override { return *renderer_; }
  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) override;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::string error_;
};

}  // namespace cancha
