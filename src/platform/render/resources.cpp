#include "platform/render/resources.h"

#include <system_error>

#include "platform/core/paths.h"

namespace cancha {

bool IsSafeResourceName(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  for (char c : part) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

std::optional<std::filesystem::path> FindSpriteFile(std::string_view atlas, std::string_view name) {
  if (!IsSafeResourceName(name)) return std::nullopt;
  if (!atlas.empty() && !IsSafeResourceName(atlas)) return std::nullopt;
  std::filesystem::path p = AssetsDir() / "sprites";
  if (!atlas.empty()) p /= std::string(atlas);
  p /= std::string(name) + ".png";
  std::error_code ec;
  if (std::filesystem::is_regular_file(p, ec)) return p;
  return std::nullopt;
}

}  // namespace cancha
