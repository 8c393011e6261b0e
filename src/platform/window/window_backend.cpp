/*
 * Finds the table of functions that opens windows, offscreen canvases and sound, and forwards each
 * request to it. A backend linked into the program wins; otherwise, in builds with SDL, a shared
 * module is looked up on disk and loaded. The search runs on the first request and its outcome,
 * success or failure, is shared by later ones. Without a backend, windows and canvases come back
 * null with a reason, while audio falls back to a silent implementation.
 */
#include "platform/window/window_backend.h"

#include <dlfcn.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/shared_library.h"

// A program that links the backend in defines this; in the game itself it
// stays undefined (null) and the module is loaded instead.
extern "C" const cancha::WindowBackend* cancha_window_backend() __attribute__((weak));

namespace cancha {
namespace {

using Entry = const WindowBackend* (*)();

#if CANCHA_HAVE_SDL
// Where the module may be, in the order they are tried.
std::vector<std::filesystem::path> ModuleCandidates() {
  // A non-empty variable replaces the whole list, so a wrong path there is reported as missing
  // rather than falling back to the usual places.
  if (const char* env = std::getenv("CANCHA_WINDOW_MODULE"); env && *env) return {env};
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  const std::filesystem::path dir = exe.parent_path();
  // For /opt/x/bin/game this tries /opt/x/bin first; a relative install directory is then resolved
  // from /opt/x.
  return {dir / kWindowModuleFile, dir.parent_path() / CANCHA_MODULE_INSTALL_DIR / kWindowModuleFile};
}
#endif

struct Found {
  const WindowBackend* backend = nullptr;
  std::string error;
};

Found FindOnce() {
  Found f;
  // Tests the weak symbol's address, which is null when nothing defines it; calling it unchecked
  // would crash.
  if (cancha_window_backend) {
    f.backend = cancha_window_backend();
    return f;
  }
#if CANCHA_HAVE_SDL
  const std::vector<std::filesystem::path> candidates = ModuleCandidates();
  std::string looked;
  for (const std::filesystem::path& file : candidates) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
      looked += (looked.empty() ? "" : ", ") + file.string();
      continue;
    }
    // The first file that exists settles the search: if it fails to load, its error is kept and
    // later candidates are not tried.
    f.backend = LoadWindowModule(file, &f.error);
    return f;
  }
  f.error = std::string("the window module ") + kWindowModuleFile + " is missing (looked for " +
            (looked.empty() ? std::string("it beside the program") : looked) + ")";
#else
  f.error = "this build has no window backend (built without SDL2)";
#endif
  return f;
}

}  // namespace

const WindowBackend* LoadWindowModule(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](std::string why) -> const WindowBackend* {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // Never closed: SDL keeps threads and handlers of its own while it lives.
  std::string why;
  void* handle = OpenLibrary(file.string(), why);
  if (!handle) {
    return fail("cannot load the window module " + file.string() + ": " + why +
                " (the window needs SDL2, SDL2_image, SDL2_ttf and SDL2_mixer)");
  }
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, kWindowBackendEntry));
  if (!entry) return fail(file.string() + " is not a window module (no " + kWindowBackendEntry + ")");
  const WindowBackend* backend = entry();
  if (!backend) return fail(file.string() + " offers no window backend");
  return backend;
}

const WindowBackend* FindWindowBackend(std::string* error) {
  // Initialised once, even with several threads calling, so a failed search is not repeated until
  // the program restarts.
  static const Found found = FindOnce();
  if (!found.backend && error) *error = found.error;
  return found.backend;
}

std::unique_ptr<GameWindow> OpenWindow(const std::string& title, int w, int h, std::string* error) {
  const WindowBackend* b = FindWindowBackend(error);
  return b ? b->openWindow(title, w, h, error) : nullptr;
}

std::unique_ptr<OffscreenCanvas> OpenOffscreen(int w, int h, std::string* error) {
  const WindowBackend* b = FindWindowBackend(error);
  return b ? b->openOffscreen(w, h, error) : nullptr;
}

std::unique_ptr<AudioBackend> OpenAudioBackend() {
  std::string why;
  if (const WindowBackend* b = FindWindowBackend(&why)) {
    // On failure the backend's reason lands in the same string that the log line below prints.
    if (auto sound = b->openAudio(&why)) return sound;
    Log("audio: no sound device (" + why + "); playing silent");
  } else {
    Log("audio: " + why + "; playing silent");
  }
  return std::make_unique<SilentAudio>();
}

bool ShowMessageWindow(const std::string& title, const std::string& text) {
  const WindowBackend* b = FindWindowBackend();
  if (!b) return false;
  b->showMessage(title, text);
  return true;
}

}  // namespace cancha
