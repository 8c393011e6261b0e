// Every include in src/ points down the layer order: a layer may include its
// own headers and those of the layers below it, never a layer above it nor a
// sibling of its own rank. The order is the table below; a new folder under
// src/ must be given a place in it before its first include is accepted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace cancha::test {
namespace {

namespace fs = std::filesystem;

struct Layer {
  std::string_view folder;  ///< under src/, e.g. "match" or "platform/core"
  int rank;                 ///< lower is further down
};

// From the bottom. Folders of one rank are siblings: neither includes the other.
constexpr Layer kLayers[] = {
    {"platform/core", 0},
    {"platform/anim", 1},    {"platform/audio", 1},  {"platform/i18n", 1},
    {"platform/net", 1},     {"platform/notify", 1}, {"platform/physics", 1},
    {"platform/prefs", 1},   {"platform/render", 1},
    {"platform/window", 2},
    {"platform/ui", 3},
    {"data", 10},
    {"match", 20},
    {"career", 30},
    {"online", 40},
    {"match_screens", 50},   {"management", 50},     {"menus", 50},
    {"app", 60},
};

/// The layer a path under src/ belongs to ("match/x.h", "platform/ui/y.h").
const Layer* LayerOf(std::string_view path) {
  const Layer* best = nullptr;
  for (const Layer& l : kLayers) {
    const bool inside = path.size() > l.folder.size() && path.substr(0, l.folder.size()) == l.folder &&
                        path[l.folder.size()] == '/';
    if (inside && (!best || l.folder.size() > best->folder.size())) best = &l;
  }
  return best;
}

/// Why `from` may not include `to`; empty when it may.
std::string Refusal(std::string_view from, std::string_view to) {
  const Layer* a = LayerOf(from);
  const Layer* b = LayerOf(to);
  if (!a) return std::string(from) + ": its folder has no place in the layer order";
  if (!b) return std::string(from) + " includes \"" + std::string(to) + "\", which is in no layer";
  if (a == b || b->rank < a->rank) return {};
  return std::string(from) + " includes \"" + std::string(to) + "\": " + std::string(a->folder) +
         (b->rank == a->rank ? " and " : " is below ") + std::string(b->folder) +
         (b->rank == a->rank ? " are siblings" : "");
}

struct Row {
  std::string_view from;
  std::string_view to;
  bool allowed;
};

class IncludeRule : public ::testing::TestWithParam<Row> {};

TEST_P(IncludeRule, DownwardOnly) {
  const Row& r = GetParam();
  EXPECT_EQ(Refusal(r.from, r.to).empty(), r.allowed) << r.from << " -> " << r.to;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IncludeRule,
    ::testing::Values(
        // Boundaries first: a layer's own headers, the next one down, the next one up.
        Row{"match/game_logic.cpp", "match/campo.h", true},
        Row{"match/game_logic.cpp", "data/records.h", true},
        Row{"data/records.cpp", "match/campo.h", false},
        Row{"match/match_scene.cpp", "career/manager.h", false},
        Row{"career/manager.cpp", "menus/fade_overlay.h", false},
        Row{"management/gestion_button.h", "match/campo.h", true},
        Row{"management/gestion_button.h", "menus/header.h", false},
        Row{"app/runner.cpp", "menus/scenes.h", true},
        Row{"platform/core/engine.cpp", "platform/physics/trigger_world.h", false},
        Row{"platform/physics/trigger_circle.cpp", "platform/core/engine.h", true},
        Row{"platform/ui/widget.cpp", "platform/render/renderer.h", true},
        Row{"platform/render/renderer.cpp", "platform/ui/widget.h", false},
        Row{"platform/core/log.cpp", "data/records.h", false},
        // A folder the table does not know is refused on either side.
        Row{"newlayer/x.cpp", "platform/core/log.h", false},
        Row{"match/x.cpp", "newlayer/y.h", false}));

/// Every "a/b.h" include of every source file under `src`.
std::vector<std::string> Refusals(const fs::path& src) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string from = entry.path().lexically_relative(src).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      ++n;
      std::smatch m;
      if (!std::regex_search(line, m, kInclude)) continue;
      const std::string to = m[1];
      if (to.find('/') == std::string::npos) {
        out.push_back(from + ":" + std::to_string(n) + " includes \"" + to +
                      "\" without its layer folder");
        continue;
      }
      if (std::string why = Refusal(from, to); !why.empty()) {
        out.push_back(from + ":" + std::to_string(n) + ": " + why);
      }
    }
  }
  return out;
}

TEST(Layers, EveryIncludeOfTheGamePointsDown) {
  const fs::path src = fs::path(CANCHA_TEST_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  std::string all;
  for (const std::string& r : Refusals(src)) all += r + "\n";
  EXPECT_TRUE(all.empty()) << all;
}

}  // namespace
}  // namespace cancha::test
