// make_shipped_db: builds the database the game ships, SoccerGamedatabase.db.
//
// It writes the first schema version and its content from the readable
// tables under assets/content/, then runs the game's own upgrade chain up to
// the current version, so every build exercises the chain from version 1.
// The output is written beside the target and renamed into place, so a
// failed run never leaves a half-made database for the build to ship.
//
// Usage: make_shipped_db <content folder> <output file>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "data/cargar_bbdd.h"
#include "data/content.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_shipped_db <content folder> <output file>\n";
    return 2;
  }
  const std::filesystem::path contentDir = argv[1];
  const std::filesystem::path target = argv[2];
  std::filesystem::path tempFile = target;
  tempFile += ".tmp";
  // The chain logs one "VersionN" line per step; the build need not show them.
  cancha::SetLogSink([](std::string_view) {});
  try {
    cancha::WriteBaseVersion1(contentDir, tempFile);
    cancha::CargarBBDD store;
    store.OpenDirect(tempFile);
    store.RunUpgradeChain();
    const int version = store.GetVersionActualBD();
    if (version != cancha::LATEST_DATABASE_VERSION) {
      std::cerr << "make_shipped_db: chain ended at version " << version << "\n";
      return 1;
    }
    // Drop free pages so the file depends only on its contents.
    store.Db().Exec("VACUUM");
    store.Close();
    std::filesystem::rename(tempFile, target);
  } catch (const std::exception& e) {
    cancha::SetLogSink(nullptr);
    std::cerr << "make_shipped_db: " << e.what() << "\n";
    std::error_code ec;
    std::filesystem::remove(tempFile, ec);
    return 1;
  }
  return 0;
}
