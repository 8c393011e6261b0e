#pragma once
// Where the game keeps the player's files and finds its own.
//
// Data folder (writable, the player's progress): --data-dir, else
// $CANCHA_DATA_DIR, else $XDG_DATA_HOME/cancha, else ~/.local/share/cancha.
// Assets (read-only): $CANCHA_ASSETS_DIR, else an installed game's
// <prefix>/share/cancha/assets, else the source tree's assets/.
// Build assets (generated at build time, such as the shipped database):
// $CANCHA_BUILD_ASSETS_DIR, else an installed game's
// <prefix>/share/cancha/generated, else the build tree's assets/.

#include <filesystem>

namespace cancha {

/// The player's data folder; created on first use.
std::filesystem::path DataDir();
/// Overrides the data folder (command-line option, tests). Empty: back to the default rules.
void SetDataDir(const std::filesystem::path& dir);

/// The folder of the game's own read-only files (localisation, clip table, content).
std::filesystem::path AssetsDir();
void SetAssetsDir(const std::filesystem::path& dir);

/// The folder of the files the build generates (the shipped database).
std::filesystem::path BuildAssetsDir();
void SetBuildAssetsDir(const std::filesystem::path& dir);

}  // namespace cancha
