#pragma once
// Start-up notices: what the game found in the player's data folder before
// the first scene, and what the player is told about it.
//
// The app prepares the folder once, before the engine starts: it removes
// the temporary files of writers that were killed, starts the store (copy,
// recovery, upgrade) and reads the preferences, then closes them again; the
// game's own store and preferences open what this left in order. Each thing
// worth saying becomes an StartupNotice: one English line for the terminal and
// a localisation key for the window. Some stop the game: a folder that
// cannot be written, a saved game of a newer version, a store that cannot be
// opened or brought up to date. Playing on would lose every save without a
// word, so the game says why and stops instead, leaving the files as found.
//
// The notices that do not stop the game wait in the engine service
// PendingNotices until the main menu arrives and shows them one by one.
//
// Not for: failures during play (the career operations report those).

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/cargar_bbdd.h"

namespace cancha {

/// One thing start-up tells the player.
struct StartupNotice {
  std::string key;                    ///< localisation key of the window's text
  std::vector<std::string> args;  ///< its {0}, {1}, ... (a file or a folder)
  std::string text;                    ///< the same in English, one terminal line
  bool stops = false;                 ///< the game cannot run and stops after saying so
};

/// What preparing the data folder found.
struct StartupReport {
  std::vector<StartupNotice> notices;
  /// Temporary files of killed writers that were removed.
  std::vector<std::filesystem::path> tempFilesRemoved;
  /// False when a notice stops the game.
  bool CanPlay() const;
};

/// Localisation key of the notice about a preferences file set aside.
inline constexpr std::string_view kPrefsRecoveredNotice = "prefs_recuperadas";

/// Prepares `dataDir` (the data folder) for a run whose shipped database is
/// `shippedFile`; see the banner. Leaves nothing open.
StartupReport PrepareDataFiles(const std::filesystem::path& dataDir,
                                   const std::filesystem::path& shippedFile);
/// The same with the game's folders (DataDir(), BuildAssetsDir()).
StartupReport PrepareDataFiles();

/// The notice for how `store`'s last start-up went; none when it simply
/// opened or copied the file.
std::optional<StartupNotice> StoreNotice(const CargarBBDD& store);

/// Notices waiting for the main menu (an engine service).
struct PendingNotices {
  std::deque<StartupNotice> queue;
  /// Queues `notice` unless the same one already waits.
  void AddNotice(const StartupNotice& notice);
};

}  // namespace cancha
