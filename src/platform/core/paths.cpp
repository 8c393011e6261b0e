/*
 * Works out the folders for the player's data, the game's assets and the build's generated files.
 * Each getter takes the first source that gives a non-empty path: the override from its setter,
 * then the environment, then the defaults. An empty path means "not given" throughout, which is
 * why setting an empty override restores the normal rules.
 */
#include "platform/core/paths.h"

#include <cstdlib>
#include <system_error>

namespace cancha {
namespace {

std::filesystem::path& DataOverride() {
  static std::filesystem::path p;
  return p;
}
std::filesystem::path& AssetsOverride() {
  static std::filesystem::path p;
  return p;
}
std::filesystem::path& BuildAssetsOverride() {
  static std::filesystem::path p;
  return p;
}

// An unset variable and one set to nothing both give an empty path, so the caller moves on to its
// next source.
std::filesystem::path FromEnv(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

// An installed game (`cmake --install`) keeps its files in
// <prefix>/share/cancha/<sub> beside <prefix>/bin/cancha; a game run from
// the build tree has no such folder and uses the tree's own.
std::filesystem::path Installed(const char* sub) {
  std::error_code ec;
  // Relies on Linux's /proc; where the link cannot be read, ec is set and the game counts as not
  // installed.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  // Two steps up drop the program name and bin: /usr/bin/cancha leads to /usr/share/cancha/assets
  // for sub "assets".
  const std::filesystem::path dir = exe.parent_path().parent_path() / "share" / "cancha" / sub;
  return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

}  // namespace

std::filesystem::path DataDir() {
  std::filesystem::path dir = DataOverride();
  if (dir.empty()) dir = FromEnv("CANCHA_DATA_DIR");
  if (dir.empty()) {
    const std::filesystem::path xdg = FromEnv("XDG_DATA_HOME");
    if (!xdg.empty()) {
      dir = xdg / "cancha";
    } else {
      const std::filesystem::path home = FromEnv("HOME");
      dir = (home.empty() ? std::filesystem::path(".") : home) / ".local" / "share" / "cancha";
    }
  }
  std::error_code ec;
  // With an error_code a failure does not throw; the path is returned either way.
  std::filesystem::create_directories(dir, ec);
  return dir;
}

void SetDataDir(const std::filesystem::path& dir) { DataOverride() = dir; }

std::filesystem::path AssetsDir() {
  if (!AssetsOverride().empty()) return AssetsOverride();
  const std::filesystem::path env = FromEnv("CANCHA_ASSETS_DIR");
  if (!env.empty()) return env;
  // Looked up once, on the first call that gets this far; the override and the environment are
  // read again on each call.
  static const std::filesystem::path installed = Installed("assets");
  if (!installed.empty()) return installed;
  return CANCHA_DEFAULT_ASSETS;
}

void SetAssetsDir(const std::filesystem::path& dir) { AssetsOverride() = dir; }

std::filesystem::path BuildAssetsDir() {
  if (!BuildAssetsOverride().empty()) return BuildAssetsOverride();
  const std::filesystem::path env = FromEnv("CANCHA_BUILD_ASSETS_DIR");
  if (!env.empty()) return env;
  static const std::filesystem::path installed = Installed("generated");
  if (!installed.empty()) return installed;
  return CANCHA_DEFAULT_BUILD_ASSETS;
}

void SetBuildAssetsDir(const std::filesystem::path& dir) { BuildAssetsOverride() = dir; }

}  // namespace cancha
