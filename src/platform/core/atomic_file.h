#pragma once
// Writes that hold the player's progress never leave half a file behind:
// the new contents go to a temporary file beside the target, are flushed to
// disk, and then renamed over the target in one step.

#include <filesystem>
#include <string>
#include <string_view>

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

/// Moves a damaged file aside as "<name>.broken-<n>" (never deleting it) and
/// returns the new path; empty when the move failed.
std::filesystem::path MoveAside(const std::filesystem::path& file);

}  // namespace cancha
