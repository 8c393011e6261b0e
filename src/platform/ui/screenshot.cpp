/*
 * Paints a widget tree for one frame on a temporary offscreen canvas and saves that as PNG, with
 * opening and saving sharing one error string.
 */
#include "platform/ui/screenshot.h"

#include <memory>

#include "platform/window/window_backend.h"

namespace cancha::ui {

ScreenshotResult RenderToPng(const UiSystem& ui, int width, int height, const std::filesystem::path& file,
                             Color clear) {
  ScreenshotResult res;
  const std::unique_ptr<OffscreenCanvas> off = OpenOffscreen(width, height, &res.error);
  // `ok` is still false here, so a null canvas reads as failure.
  if (!off) return res;
  Renderer& r = off->renderer();
  r.BeginFrame(clear);
  // The design canvas itself, so the letterbox bars show as bars.
  r.FillRect({0, 0, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)}, Color::Rgb(34, 40, 52));
  ui.Draw(r);
  r.EndFrame();
  // Saved only after EndFrame, so the frame is complete.
  res.ok = off->SavePng(file, &res.error);
  return res;
}

}  // namespace cancha::ui
