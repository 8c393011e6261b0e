#pragma once
// Resources by name: where a sprite's file lives. Sprites are addressed by
// atlas and name, as the screens name them ("caras" + "cara012_fron"); the
// file is AssetsDir()/"sprites"/<atlas>/<name>.png. Names come from scene
// data and the database, so they are checked before they touch a path.

#include <filesystem>
#include <optional>
#include <string_view>

namespace cancha {

/// True when `part` is safe as one path component: not empty, no separators,
/// not "." or "..", no NUL. Atlas and sprite names that fail are treated as
/// having no file (placeholder art), never as paths out of the assets.
bool IsSafeResourceName(std::string_view part);

/// The file of sprite `name` in `atlas` when it exists; nullopt otherwise
/// (also for unsafe names). An empty atlas means the "sprites" folder itself.
std::optional<std::filesystem::path> FindSpriteFile(std::string_view atlas, std::string_view name);

}  // namespace cancha
