#pragma once
// The window backend: the game's window, the offscreen canvas screenshots
// are drawn on, the sound device and the message window shown before the
// game's window opens. All of it needs SDL2 with its image, font and sound
// libraries, so it is built as a module of its own (cancha_window.so) that
// is loaded the first time one of these is asked for. The headless ways of
// running the game (the terminal, --simulate, --db-info, --headless) never
// ask, and start without loading any of those libraries.
//
// A program that has the backend linked in (the test programs, the
// benchmarks) uses that one and loads nothing.
//
// The module is looked for, in order: the file $CANCHA_WINDOW_MODULE names;
// beside the running program (the build tree); <prefix>/lib/cancha of an
// installed game (`cmake --install`, see cmake/CanchaInstall.cmake).

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/render/screen_targets.h"

namespace cancha {

/// What the module offers: one table of makers. Each maker returns null with
/// the reason in `error` (or `why`) when it cannot make its part.
struct WindowBackend {
  std::unique_ptr<GameWindow> (*openWindow)(const std::string& title, int w, int h, std::string* error);
  std::unique_ptr<OffscreenCanvas> (*openOffscreen)(int w, int h, std::string* error);
  /// The sound device (one at a time).
  std::unique_ptr<AudioBackend> (*openAudio)(std::string* why);
  /// A message in a window of its own, waiting for the player to close it.
  void (*showMessage)(const std::string& title, const std::string& text);
};

/// The module's one entry point, `const WindowBackend* cancha_window_backend()`.
inline constexpr char kWindowBackendEntry[] = "cancha_window_backend";
/// The module's file name.
inline constexpr char kWindowModuleFile[] = "cancha_window.so";

/// Loads the module in `file` (it stays loaded) and returns its backend;
/// null with the reason in `error`.
const WindowBackend* LoadWindowModule(const std::filesystem::path& file, std::string* error);

/// This run's backend: the one linked in, else the module, found and loaded
/// on the first call. Null with the reason in `error` (the same reason on
/// every later call).
const WindowBackend* FindWindowBackend(std::string* error = nullptr);

/// A window through this run's backend; null with the reason in `error`.
std::unique_ptr<GameWindow> OpenWindow(const std::string& title, int w, int h, std::string* error);
/// An offscreen canvas through this run's backend; null with the reason in `error`.
std::unique_ptr<OffscreenCanvas> OpenOffscreen(int w, int h, std::string* error);
/// The sound device through this run's backend; SilentAudio (and a log line
/// saying why) when there is no backend or no device.
std::unique_ptr<AudioBackend> OpenAudioBackend();
/// Shows `text` in a message window; false when there is no backend.
bool ShowMessageWindow(const std::string& title, const std::string& text);

}  // namespace cancha
