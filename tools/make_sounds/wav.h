#pragma once
// Reading and writing the sounds as WAV files: 16-bit mono PCM at kRate.

#include <filesystem>
#include <optional>

#include "synth.h"

namespace sounds {

/// Writes `s` (clamped to [-1, 1]) to `file` through a temporary file that
/// replaces it only once complete. False when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Samples& s);
/// Reads a file WriteWav wrote; nothing for any other layout.
std::optional<Samples> ReadWav(const std::filesystem::path& file);

}  // namespace sounds
