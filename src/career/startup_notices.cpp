/*
 * Puts the data folder in order before the game starts and gathers what the player must be told.
 * PrepareDataFiles removes leftover temporary files, opens and closes the store and then, unless a
 * notice stops the game, reads the preferences. StoreNotice turns the store's last state into at
 * most one notice, so it has to run after Open. AddNotice queues notices without repeats.
 */
#include "career/startup_notices.h"

#include <algorithm>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/prefs/player_prefs.h"

namespace cancha {
namespace {

// The single arg becomes the {0} of the localised text, while text is already the finished English
// line.
StartupNotice MakeNotice(std::string_view key, std::string arg, std::string text, bool stops) {
  return StartupNotice{std::string(key), {std::move(arg)}, std::move(text), stops};
}

// Gives " (disk full)" for the reason "disk full" and nothing for an empty one, so the sentence
// around it reads well either way.
std::string WithReason(const std::string& motivo) { return motivo.empty() ? "" : " (" + motivo + ")"; }

}  // namespace

// With no notices the game can be played, since none_of is true for an empty list.
bool StartupReport::CanPlay() const {
  return std::none_of(notices.begin(), notices.end(), [](const StartupNotice& a) { return a.stops; });
}

void PendingNotices::AddNotice(const StartupNotice& notice) {
  // Only key and args decide: the same key about another file is a different notice, and both
  // wait.
  const bool alreadyThere = std::any_of(queue.begin(), queue.end(), [&](const StartupNotice& a) {
    return a.key == notice.key && a.args == notice.args;
  });
  if (!alreadyThere) queue.push_back(notice);
}

std::optional<StartupNotice> StoreNotice(const CargarBBDD& store) {
  using StartState = CargarBBDD::OpenState;
  const std::string workFile = store.WorkingPath().string();
  const std::string dataDir = store.WorkingPath().parent_path().string();
  const std::string& motivo = store.LastReason();
  // Without a default label a compiler can warn about a state that has no case; the return after
  // the switch covers values outside the enum.
  switch (store.LastState()) {
    case StartState::Opened:
    case StartState::CopiedFresh:
      return std::nullopt;
    case StartState::Recovered:
      // The window is given the path of the file set aside, because that is where the old career
      // now lies; the working path already holds the fresh copy.
      return MakeNotice(CargarBBDD::kNoticeDbRecovered, store.SetAsidePath().string(),
                   "your saved game " + workFile + " was damaged" + WithReason(motivo) + "; it was kept as " +
                       store.SetAsidePath().string() + " and a new career was started",
                   false);
    case StartState::NewerVersion:
      return MakeNotice(CargarBBDD::kNoticeDbNewer, workFile,
                   "your saved game " + workFile + " was made by a newer version of Cancha (database version " +
                       std::to_string(store.FoundVersion()) + "; this game knows up to " +
                       std::to_string(LATEST_DATABASE_VERSION) +
                       "); it was left untouched. Play it with the newer game, or start another career "
                       "with --data-dir DIR",
                   true);
    case StartState::ReadOnly:
      // Here the argument is the folder, as the fault lies there and not in one file.
      return MakeNotice(CargarBBDD::kNoticeFolderReadOnly, dataDir,
                   "the data folder " + dataDir + " cannot be written" + WithReason(motivo) +
                       ", so nothing could be saved; the game stops. Make it writable, or choose "
                       "another folder with --data-dir DIR",
                   true);
    case StartState::UpgradeFailed:
      return MakeNotice(CargarBBDD::kNoticeDbUpgradeFailed, workFile,
                   "your saved game " + workFile + " could not be brought up to date" + WithReason(motivo) +
                       "; it was left at its last good version and the game stops",
                   true);
    case StartState::CopyFailed:
      return MakeNotice(CargarBBDD::kNoticeDbCopyFailed, dataDir,
                   "the saved game could not be prepared in " + dataDir + WithReason(motivo) + "; the game stops",
                   true);
  }
  return std::nullopt;
}

StartupReport PrepareDataFiles(const std::filesystem::path& dataDir, const std::filesystem::path& shippedFile) {
  StartupReport report;
  // Before anything opens a file: a temporary file is only ever half of a
  // write that never finished, and the file it was meant to replace is whole.
  report.tempFilesRemoved = RemoveLeftoverTemps(dataDir);
  for (const auto& t : report.tempFilesRemoved) Log("start-up: removed the leftover " + t.string());

  CargarBBDD store;
  // The returned state can be ignored: the store remembers it, and StoreNotice reads it from
  // there.
  store.Open(dataDir / std::string(CargarBBDD::WORK_DB_NAME), shippedFile);
  if (auto notice = StoreNotice(store)) report.notices.push_back(std::move(*notice));
  // Closed before the early return, so that the file is free on both paths.
  store.Close();
  if (!report.CanPlay()) return report;  // the preferences stay as found too

  const PlayerPrefs prefs(dataDir / std::string(PlayerPrefs::kFileName));
  // A path here means that the settings file was set aside. The game can run on default settings,
  // so this notice does not stop it.
  if (!prefs.setAsideAs().empty()) {
    const std::string aparte = prefs.setAsideAs().string();
    report.notices.push_back(MakeNotice(kPrefsRecoveredNotice, aparte,
                                   "your settings file could not be read; it was kept as " + aparte +
                                       " and the default settings are used",
                                   false));
  }
  return report;
}

StartupReport PrepareDataFiles() {
  return PrepareDataFiles(DataDir(), BuildAssetsDir() / std::string(CargarBBDD::SHIPPED_DB_NAME));
}

}  // namespace cancha
