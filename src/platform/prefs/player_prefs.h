#pragma once
// PlayerPrefs: the small key-value store for the player's choices and flags
// (formation, sound switch, kit, timers, event day flags...). Values are
// integers, texts and text arrays; booleans are kept as the integers 1 and 0
// so a flag written as an int reads back as a bool and the other way round.
//
// Kept in one JSON file (DataDir()/"prefs.json" unless told otherwise). Every
// change is written straight away, atomically, so a crash never loses a flag
// and never leaves half a file: the file is a few hundred bytes, so writing
// it whole on each change costs less than a frame. A setter that does not
// change anything writes nothing.
//
// A file that cannot be read or parsed, or that nests deeper than any file
// the game writes could (kMaxDepth levels), is moved aside (never deleted),
// one line is logged and the store starts empty, so the game runs on
// defaults. setAsideAs() names where it went, for start-up to tell the player.
//
// Not for: game records (they live in the database) or large data.
// Main thread only, like the rest of the game; a lock keeps a stray call from
// another thread from tearing the map.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "platform/core/game_context.h"

namespace cancha {

class PlayerPrefs {
 public:
  /// The store at DataDir()/"prefs.json".
  PlayerPrefs();
  /// The store kept in `file`. An empty path keeps the values in memory only
  /// (tests of game code that need prefs but no file).
  explicit PlayerPrefs(std::filesystem::path file);
  ~PlayerPrefs();
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  /// Nesting levels a readable file may have. The game's own files have two
  /// (the object and a text array); writing back a much deeper hand-made
  /// file would overflow the stack.
  static constexpr int kMaxDepth = 64;

  /// The file's name in the data folder.
  static constexpr std::string_view kFileName = "prefs.json";
  /// The default file: DataDir()/"prefs.json".
  static std::filesystem::path DefaultPath();

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  /// Removes every key (and writes the empty store).
  void DeleteAll();

  /// The integer under `key`; `def` when absent or not an integer.
  int GetInt(std::string_view key, int def = 0) const;
  void SetInt(std::string_view key, int value);

  /// The text under `key`; `def` when absent or not a text.
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  void SetString(std::string_view key, std::string_view value);

  /// True for a stored non-zero integer, false for 0; `def` when absent or not an integer.
  bool GetBool(std::string_view key, bool def = false) const;
  /// Stored as the integer 1 or 0.
  void SetBool(std::string_view key, bool value);

  /// The texts under `key`; empty when absent or not a text array.
  std::vector<std::string> GetStringArray(std::string_view key) const;
  void SetStringArray(std::string_view key, const std::vector<std::string>& values);

  /// Writes the store to its file now. Setters already do this; call it to
  /// retry after a failed write. True when the file holds every value.
  bool Save();
  /// True while some change has not reached the file (the last write failed).
  bool dirty() const;
  const std::filesystem::path& file() const { return file_; }
  /// Where an unreadable file found at construction was moved; empty when
  /// there was none (or it could not be moved).
  const std::filesystem::path& setAsideAs() const { return setAsideAs_; }

 private:
  // The JSON document stays out of this header so that game code including
  // it does not pay for the JSON library.
  struct State;

  std::filesystem::path file_;
  std::filesystem::path setAsideAs_;
  mutable std::mutex mutex_;
  std::unique_ptr<State> state_;
};

}  // namespace cancha
