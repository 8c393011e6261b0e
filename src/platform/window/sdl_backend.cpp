// The window backend made of the SDL classes: the table the window module
// hands out, and the one a program that links the backend in uses.
#include <SDL.h>

#include "platform/audio/sdl_audio.h"
#include "platform/render/sdl_renderer.h"
#include "platform/window/window_backend.h"

namespace cancha {
namespace {

std::unique_ptr<GameWindow> OpenSdlWindow(const std::string& title, int w, int h, std::string* error) {
  auto window = std::make_unique<SdlWindow>(title, w, h);
  if (window->ok()) return window;
  if (error) *error = window->error();
  return nullptr;
}

std::unique_ptr<OffscreenCanvas> OpenSdlOffscreen(int w, int h, std::string* error) {
  auto canvas = std::make_unique<OffscreenRenderer>(w, h);
  if (canvas->ok()) return canvas;
  if (error) *error = canvas->error();
  return nullptr;
}

void ShowSdlMessage(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

constexpr WindowBackend kSdlBackend{OpenSdlWindow, OpenSdlOffscreen, OpenSdlAudio, ShowSdlMessage};

}  // namespace
}  // namespace cancha

extern "C" const cancha::WindowBackend* cancha_window_backend() { return &cancha::kSdlBackend; }
