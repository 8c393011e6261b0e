// What a killed writer leaves behind, and how the next start tells its
// temporary files from everything else in the folder.

#include "platform/core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "dead_pid.h"
#include "temp_dir.h"

namespace cancha {
namespace {

using test::DeadPid;

void Touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

TEST(LeftoverTemps, OnlyTheTempsOfEndedWritersAreRemoved) {
  test::TempDir dir;
  const std::string dead = std::to_string(DeadPid());
  const std::string live = std::to_string(::getppid());  // our parent runs on
  struct Row {
    std::string name;
    bool removed;
  };
  const Row rows[] = {
      {".Soccerdatabase.db.tmp-" + dead, true},
      {".prefs.json.tmp-" + dead, true},
      {".prefs.json.tmp-" + std::to_string(::getpid()), true},  // an earlier run under our id
      {".prefs.json.tmp-" + live, false},                        // a writer still at work
      {"prefs.json", false},
      {"Soccerdatabase.db.broken-1", false},
      {".prefs.json.tmp-", false},
      {".prefs.json.tmp-12ab", false},
      {"notes.tmp-" + dead, false},  // not one of ours: ours start with a dot
  };
  for (const Row& r : rows) Touch(dir / r.name);
  const auto removed = RemoveLeftoverTemps(dir.path());
  EXPECT_EQ(removed.size(), 3u);
  for (const Row& r : rows) EXPECT_EQ(std::filesystem::exists(dir / r.name), !r.removed) << r.name;
}

TEST(LeftoverTemps, AnOldTempGoesEvenWhenItsIdIsTakenAgain) {
  test::TempDir dir;
  const auto file = dir / (".prefs.json.tmp-" + std::to_string(::getppid()));
  Touch(file);
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  EXPECT_EQ(RemoveLeftoverTemps(dir.path()).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(CanWriteFolder, SaysWhyAndLeavesNoProbe) {
  test::TempDir dir;
  std::string error;
  EXPECT_TRUE(CanWriteFolder(dir / "new" / "folder", &error)) << error;
  EXPECT_TRUE(std::filesystem::is_empty(dir / "new" / "folder"));
  // A folder under a regular file cannot exist, whoever runs the test.
  Touch(dir / "file");
  EXPECT_FALSE(CanWriteFolder(dir / "file" / "sub", &error));
  EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace cancha
