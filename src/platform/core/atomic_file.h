#pragma once
// Writes that hold the player's progress never leave half a file behind:
// the new contents go to a temporary file beside the target, are flushed to
// disk, and then renamed over the target in one step.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cancha {

/// Replaces `target` with `contents` atomically. On failure returns false,
/// fills `error` (when given) and leaves any existing target untouched.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view contents,
                     std::string* error = nullptr);

/// Copies `source` to `target` atomically (temporary name, fsync, rename).
bool CopyFileAtomic(const std::filesystem::path& source, const std::filesystem::path& target,
                    std::string* error = nullptr);

/// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::filesystem::path& file, std::string& out);

/// True when `name` is the temporary file of one of these writers
/// (".<target>.tmp-<pid>").
bool IsAtomicTempName(const std::string& name);

/// Removes the temporary files that writers killed before their rename left
/// in `dir`: those whose process is gone (or is this one, which has written
/// nothing yet when this runs at start-up), and any older than an hour.
/// Returns the files removed.
std::vector<std::filesystem::path> RemoveLeftoverTemps(const std::filesystem::path& dir);

/// True when a new file can be created in `dir` (a probe made and removed);
/// otherwise false with the reason in `error`.
bool CanWriteFolder(const std::filesystem::path& dir, std::string* error = nullptr);

/// Moves a damaged file aside as "<name>.broken-<n>" (never deleting it) and
/// returns the new path; empty when the move failed.
std::filesystem::path MoveAside(const std::filesystem::path& file);

}  // namespace cancha
