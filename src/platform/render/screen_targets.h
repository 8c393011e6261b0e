#pragma once
// What the game draws on when it has pictures to show: the window a player
// sits at, and the offscreen canvas screenshots are taken on. The window
// backend makes both (platform/window/window_backend.h); the SDL classes of
// sdl_renderer.h are the ones it makes. Headless runs have neither: they
// draw on the headless renderer or nothing.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/input_event.h"
#include "platform/render/renderer.h"

namespace cancha {

class GameWindow {
 public:
  virtual ~GameWindow() = default;
  virtual Renderer& renderer() = 0;
  /// Pending events since the last call, pointer positions in design pixels.
  /// Text input is on while `wantText` is true (name entry).
  virtual std::vector<InputEvent> PollEvents(bool wantText = false) = 0;
  /// Fills the screen (letterboxed as before) or goes back to the window.
  virtual void SetFullScreen(bool on) = 0;
};

class OffscreenCanvas {
 public:
  virtual ~OffscreenCanvas() = default;
  virtual Renderer& renderer() = 0;
  /// Writes what was drawn as PNG, atomically (temporary file, then rename).
  virtual bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) = 0;
};

}  // namespace cancha
