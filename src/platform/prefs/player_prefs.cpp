#include "platform/prefs/player_prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace cancha {

using nlohmann::json;

struct PlayerPrefs::State {
  // A flat object: key -> integer, text or array of texts. Entries of any
  // other kind (a hand-edited file, a later version of the game) are kept
  // untouched and written back, but read as absent.
  json values = json::object();
  bool dirty = false;
  // A failing disk would log on every setter; one line per failure streak is enough.
  bool loggedWriteFailure = false;

  // Puts `value` under `key` and writes the file when that changed anything.
  void Put(const std::filesystem::path& file, std::string_view key, json value);
  bool Save(const std::filesystem::path& file);
};

namespace {

std::string Key(std::string_view key) { return std::string(key); }

// The integer the entry holds, when it holds one that fits an int.
bool AsInt(const json& v, int& out) {
  if (v.is_boolean()) {
    out = v.get<bool>() ? 1 : 0;
    return true;
  }
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  return false;
}

// Deepest nesting of arrays and objects in a JSON text, counted without
// parsing it, so a hostile file never builds a structure we cannot free or
// write back. Brackets inside strings do not count.
int NestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

PlayerPrefs::PlayerPrefs() : PlayerPrefs(DefaultPath()) {}

PlayerPrefs::PlayerPrefs(std::filesystem::path file) : file_(std::move(file)), state_(std::make_unique<State>()) {
  if (file_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;  // first run: nothing stored yet

  std::string text;
  std::string problem;
  // ReadFile happily "reads" a directory as empty; ask about the kind first.
  if (!std::filesystem::is_regular_file(file_, ec) || !ReadFile(file_, text)) {
    problem = "cannot be read";
  } else if (NestingDepth(text) > kMaxDepth) {
    problem = "nests deeper than " + std::to_string(kMaxDepth) + " levels";
  } else {
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
      problem = "is not valid JSON";
    } else if (!parsed.is_object()) {
      problem = "does not hold a key-value object";
    } else {
      state_->values = std::move(parsed);
    }
  }
  if (problem.empty()) return;

  // Keep the damaged file for inspection and start on defaults; the next
  // change writes a fresh file in its place.
  const std::filesystem::path aside = MoveAside(file_);
  setAsideAs_ = aside;
  if (aside.empty()) {
    Log("prefs: warning: " + file_.string() + " " + problem + " and could not be moved aside; using defaults");
  } else {
    Log("prefs: warning: " + file_.string() + " " + problem + "; moved aside to " + aside.string() +
        "; using defaults");
  }
}

PlayerPrefs::~PlayerPrefs() = default;

std::filesystem::path PlayerPrefs::DefaultPath() { return DataDir() / std::string(kFileName); }

bool PlayerPrefs::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return state_->values.contains(Key(key));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (state_->values.erase(Key(key)) == 0) return;
  state_->dirty = true;
  state_->Save(file_);
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(mutex_);
  if (state_->values.empty() && !state_->dirty) return;
  state_->values = json::object();
  state_->dirty = true;
  state_->Save(file_);
}

int PlayerPrefs::GetInt(std::string_view key, int def) const {
  std::lock_guard lock(mutex_);
  const auto it = state_->values.find(Key(key));
  int v = 0;
  return it != state_->values.end() && AsInt(*it, v) ? v : def;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  state_->Put(file_, key, json(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) const {
  std::lock_guard lock(mutex_);
  const auto it = state_->values.find(Key(key));
  if (it == state_->values.end() || !it->is_string()) return std::string(def);
  return it->get<std::string>();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  state_->Put(file_, key, json(std::string(value)));
}

bool PlayerPrefs::GetBool(std::string_view key, bool def) const {
  std::lock_guard lock(mutex_);
  const auto it = state_->values.find(Key(key));
  int v = 0;
  return it != state_->values.end() && AsInt(*it, v) ? v != 0 : def;
}

void PlayerPrefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

std::vector<std::string> PlayerPrefs::GetStringArray(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto it = state_->values.find(Key(key));
  std::vector<std::string> out;
  if (it == state_->values.end() || !it->is_array()) return out;
  out.reserve(it->size());
  for (const json& e : *it) {
    if (!e.is_string()) return {};  // not an array of texts: treat as absent
    out.push_back(e.get<std::string>());
  }
  return out;
}

void PlayerPrefs::SetStringArray(std::string_view key, const std::vector<std::string>& values) {
  std::lock_guard lock(mutex_);
  state_->Put(file_, key, json(values));
}

void PlayerPrefs::State::Put(const std::filesystem::path& file, std::string_view key, json value) {
  const std::string k = Key(key);
  const auto it = values.find(k);
  if (it != values.end() && *it == value) return;  // unchanged: no write
  values[k] = std::move(value);
  dirty = true;
  Save(file);
}

bool PlayerPrefs::Save() {
  std::lock_guard lock(mutex_);
  state_->dirty = true;
  return state_->Save(file_);
}

bool PlayerPrefs::dirty() const {
  std::lock_guard lock(mutex_);
  return state_->dirty;
}

bool PlayerPrefs::State::Save(const std::filesystem::path& file) {
  if (file.empty()) {
    dirty = false;
    return true;
  }
  // Texts that are not valid UTF-8 cannot be written as JSON; replacing the
  // bad bytes keeps the rest of the store saved instead of throwing.
  const std::string text = values.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  std::string error;
  if (!WriteFileAtomic(file, text, &error)) {
    dirty = true;
    if (!loggedWriteFailure) {
      Log("prefs: cannot save " + file.string() + ": " + error + " (kept in memory, retried on the next change)");
      loggedWriteFailure = true;
    }
    return false;
  }
  dirty = false;
  loggedWriteFailure = false;
  return true;
}

// ---- the context's part

PlayerPrefs& GameContext::prefs() { return Part<PlayerPrefs>(); }

}  // namespace cancha
