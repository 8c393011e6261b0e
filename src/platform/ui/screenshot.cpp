/*
 * Draws one frame of a widget tree into an offscreen renderer and writes it out as a PNG, or
 * reports an error text when the build has no SDL.
 */
#include "platform/ui/screenshot.h"

#if CANCHA_HAVE_SDL
#include "platform/render/sdl_renderer.h"
#endif

namespace cancha::ui {

ScreenshotResult RenderToPng(const UiSystem& ui, int width, int height, const std::filesystem::path& file,
                             Color clear) {
  ScreenshotResult res;
#if CANCHA_HAVE_SDL
  OffscreenRenderer off(width, height);
  if (!off.ok()) {
    res.error = off.error();
    return res;
  }
  Renderer& r = off.renderer();
  // UiSystem::Draw neither begins nor ends a frame, so this pair has to enclose both the
  // background and the widgets.
  r.BeginFrame(clear);
  // The design canvas itself, so the letterbox bars show as bars.
  r.FillRect({0, 0, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)}, Color::Rgb(34, 40, 52));
  ui.Draw(r);
  r.EndFrame();
  res.ok = off.SavePng(file, &res.error);
#else
  (void)ui, (void)width, (void)height, (void)file, (void)clear;
  res.error = "screenshots need the SDL2 backend; this build has none";
#endif
  return res;
}

}  // namespace cancha::ui
