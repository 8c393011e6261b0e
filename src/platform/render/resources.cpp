/*
 * Finds the file a sprite is drawn from, given its atlas and name. Both are first checked as
 * single path parts, then candidate paths under the assets folder are tried from the most specific
 * to the most general. The last resort is a list of glob rules read from names.txt, where the
 * first matching rule names the drawing. The parsed list is shared behind a mutex and kept until
 * the art folder changes.
 */
#include "platform/render/resources.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/core/paths.h"

namespace cancha {
namespace {

// The error_code overload makes an unreadable path count as no file instead of throwing.
bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// names.txt is read once per assets folder.
const std::vector<ArtNameRule>& RulesOf(const std::filesystem::path& artDir) {
  static std::mutex mu;
  static std::filesystem::path loadedFor;
  static std::vector<ArtNameRule> rules;
  static bool loaded = false;
  std::lock_guard<std::mutex> lock(mu);
  // A names.txt that cannot be opened parses as empty text, and that empty list is kept too, so
  // the file is not tried again for the same folder.
  if (!loaded || loadedFor != artDir) {
    std::ifstream in(artDir / "names.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    rules = ParseArtNameRules(text.str());
    loadedFor = artDir;
    loaded = true;
  }
  return rules;
}

}  // namespace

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
  if (IsFile(p)) return p;
  return std::nullopt;
}

std::optional<std::filesystem::path> FindSpriteArt(std::string_view atlas, std::string_view name) {
  if (!IsSafeResourceName(name)) return std::nullopt;
  if (!atlas.empty() && !IsSafeResourceName(atlas)) return std::nullopt;
  const std::filesystem::path art = AssetsDir() / "art";
  const std::string file = std::string(name) + ".svg";
  // An atlas's own drawing comes before the PNG, and the PNG before a drawing shared by all
  // atlases.
  if (!atlas.empty()) {
    if (auto p = art / std::string(atlas) / file; IsFile(p)) return p;
  }
  if (auto p = FindSpriteFile(atlas, name)) return p;
  if (auto p = art / file; IsFile(p)) return p;
  std::string_view drawing = MatchArtNameRule(RulesOf(art), atlas, name);
  if (!drawing.empty()) {
    if (auto p = art / (std::string(drawing) + ".svg"); IsFile(p)) return p;
  }
  return std::nullopt;
}

bool IsFrameArt(const std::filesystem::path& drawing) {
  return drawing.extension() == ".svg" && drawing.parent_path().filename() == "frames" &&
         drawing.parent_path().parent_path().filename() == "art";
}

// The whole name must match, ignoring case. With "a*bc" and "abbc", the star first takes nothing
// and "c" fails on the second "b"; the star then takes one "b" and the rest fits.
bool GlobMatches(std::string_view pattern, std::string_view name) {
  // Greedy matching with one back-track point, enough for '*' alone.
  size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && Lower(pattern[p]) == Lower(name[n])) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      // The last star swallows one more character and matching restarts after it.
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<ArtNameRule> ParseArtNameRules(std::string_view text) {
  std::vector<ArtNameRule> rules;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    ArtNameRule r;
    std::string extra;
    // Keeps only lines of exactly two words, so blank and comment lines drop out here; it also
    // guarantees that front() below has a character.
    if (!(words >> r.pattern >> r.drawing) || (words >> extra)) continue;
    if (r.drawing.find("..") != std::string::npos || r.drawing.find('\\') != std::string::npos ||
        r.drawing.front() == '/') {
      continue;
    }
    rules.push_back(std::move(r));
  }
  return rules;
}

// The result points into `rules`, so it lasts only as long as they do.
std::string_view MatchArtNameRule(const std::vector<ArtNameRule>& rules, std::string_view atlas,
                                  std::string_view name) {
  const std::string full = std::string(atlas) + "/" + std::string(name);
  for (const ArtNameRule& r : rules) {
    // A pattern with a slash is matched against "atlas/name", one without against the name in any
    // atlas.
    const bool withAtlas = r.pattern.find('/') != std::string::npos;
    if (GlobMatches(r.pattern, withAtlas ? std::string_view(full) : name)) return r.drawing;
  }
  return {};
}

}  // namespace cancha
