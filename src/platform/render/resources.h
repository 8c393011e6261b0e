#pragma once
// Resources by name: where a sprite's art lives. Sprites are addressed by
// atlas and name, as the screens name them ("caras" + "cara012_fron"). Names
// come from scene data and the database, so they are checked before they
// touch a path.
//
// A sprite's art is the first of these that exists (assets/art/README.md):
//   AssetsDir()/"art"/<atlas>/<name>.svg     the drawing of that one sprite
//   AssetsDir()/"sprites"/<atlas>/<name>.png a bitmap of that one sprite
//   AssetsDir()/"art"/<name>.svg             one drawing for the name in any atlas
//   the drawing that AssetsDir()/"art"/"names.txt" gives names of that form
// and none of them means placeholder art (placeholder_art.h).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cancha {

/// True when `part` is safe as one path component: not empty, no separators,
/// not "." or "..", no NUL. Atlas and sprite names that fail are treated as
/// having no file (placeholder art), never as paths out of the assets.
bool IsSafeResourceName(std::string_view part);

/// The bitmap of sprite `name` in `atlas` when it exists; nullopt otherwise
/// (also for unsafe names). An empty atlas means the "sprites" folder itself.
std::optional<std::filesystem::path> FindSpriteFile(std::string_view atlas, std::string_view name);

/// The art of sprite `name` in `atlas` by the rules above (an .svg or a .png);
/// nullopt when the sprite has none.
std::optional<std::filesystem::path> FindSpriteArt(std::string_view atlas, std::string_view name);

/// True for a drawing of art/frames/ (buttons, panels): drawn in nine
/// slices, its corners kept at their shape, its edges and middle stretched.
bool IsFrameArt(const std::filesystem::path& drawing);

/// One line of names.txt: sprites matching `pattern` ('*' any run of
/// characters, case ignored) are drawn by art/<drawing>.svg. A pattern with a
/// '/' is matched against "<atlas>/<name>", one without against the name.
struct ArtNameRule {
  std::string pattern;
  std::string drawing;
};

/// The rules of a names.txt text: "<pattern> <drawing>" a line, '#' starts a
/// comment, malformed lines (one word, a drawing with "..") are skipped.
std::vector<ArtNameRule> ParseArtNameRules(std::string_view text);
/// The drawing of the first rule that matches the sprite; empty when none.
std::string_view MatchArtNameRule(const std::vector<ArtNameRule>& rules, std::string_view atlas,
                                  std::string_view name);
/// True when `name` matches `pattern` ('*' any run, case ignored).
bool GlobMatches(std::string_view pattern, std::string_view name);

}  // namespace cancha
