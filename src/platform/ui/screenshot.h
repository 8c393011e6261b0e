#pragma once
// Screenshots: renders a widget tree offscreen and saves it as PNG. Works
// with no display (the software renderer needs none). Drawn through the
// window backend (platform/window/window_backend.h). Used by
// `cancha --screenshot FILE` and by tests.

#include <filesystem>
#include <string>

#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"

namespace cancha::ui {

struct ScreenshotResult {
  bool ok = false;
  std::string error;  ///< why it failed (no window backend, an unwritable file...)
};

/// Draws `ui` on a `width` x `height` offscreen canvas (letterboxed from the
/// design resolution) over `clear`, and writes `file` as PNG.
ScreenshotResult RenderToPng(const UiSystem& ui, int width, int height,
                             const std::filesystem::path& file, Color clear = Color::Rgb(24, 28, 36));

}  // namespace cancha::ui
