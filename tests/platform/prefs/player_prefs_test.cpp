/*
 * Checks a store of integers, booleans, strings and string arrays that keeps itself in a JSON
 * file. Setters write a changed value at once, so most tests open a second store on the same path
 * to see what really reached the disk. A failed write leaves the old file whole and the store
 * dirty until a later save succeeds. A file that cannot be used is moved aside under a new name
 * and the store starts empty. Tests that need no file pass an empty path.
 */
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

namespace fs = std::filesystem;

// A scratch directory for one test. It is declared before the stores, so it is removed only after
// they are gone.
struct PrefsDir {
  fs::path path;
  PrefsDir() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/cancha-prefs-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~PrefsDir() { fs::remove_all(path); }
  fs::path file() const { return path / "prefs.json"; }
};

std::string Slurp(const fs::path& p) {
  std::string s;
  EXPECT_TRUE(ReadFile(p, s)) << p;
  return s;
}

std::vector<fs::path> BrokenCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    // Matches on the middle of the name only, as what follows the marker differs from copy to
    // copy.
    if (e.path().filename().string().find(".broken-") != std::string::npos) out.push_back(e.path());
  }
  return out;
}

// Awkward keys and texts that a hand-written format would get wrong.
const std::vector<std::string> kAwkward = {
    "",
    "plain",
    "with \"quotes\" and \\backslash\\",
    "two\nlines\r\nand\ttab",
    "Kickvale FC ⚽ — ñandú 日本語",
    "{0} %s %d ${HOME}",
    std::string("nul\0inside", 10),
};

TEST(PlayerPrefs, EveryKindSurvivesAReopen) {
  PrefsDir dir;
  {
    // The inner block ends this store before the next one opens, so the values checked below can
    // only have come from the file.
    PlayerPrefs p(dir.file());
    p.SetInt("sonido", 1);
    p.SetInt("negative", -42);
    p.SetInt("max", 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value has
    // no plain int literal.
    p.SetInt("min", -2147483647 - 1);
    p.SetString("idPos", "_433");
    p.SetBool("partidoeventoganado3", true);
    p.SetBool("eventPrizeReceived", false);
    // The empty entries at the end count: the array has to come back with all five elements.
    p.SetStringArray("partidosfinalizados", {"2 1 Rivals", "0 0 Others", "", "", ""});
    p.SetStringArray("emptyArray", {});
    // Each text is used once as a key and once as a value. The shift by one pairs a key with a
    // different text, and the last of the seven wraps round to the first.
    for (size_t i = 0; i < kAwkward.size(); ++i) p.SetString(kAwkward[i], kAwkward[(i + 1) % kAwkward.size()]);
    p.SetStringArray("awkward", kAwkward);
  }
  PlayerPrefs p(dir.file());
  EXPECT_EQ(p.GetInt("sonido", 7), 1);
  EXPECT_EQ(p.GetInt("negative"), -42);
  EXPECT_EQ(p.GetInt("max"), 2147483647);
  EXPECT_EQ(p.GetInt("min"), -2147483647 - 1);
  EXPECT_EQ(p.GetString("idPos"), "_433");
  EXPECT_TRUE(p.GetBool("partidoeventoganado3"));
  // The default is the opposite of the stored value, so a lost entry cannot look like a stored
  // false.
  EXPECT_FALSE(p.GetBool("eventPrizeReceived", true));
  EXPECT_TRUE(p.HasKey("eventPrizeReceived"));
  EXPECT_EQ(p.GetStringArray("partidosfinalizados"),
            (std::vector<std::string>{"2 1 Rivals", "0 0 Others", "", "", ""}));
  EXPECT_TRUE(p.HasKey("emptyArray"));
  EXPECT_TRUE(p.GetStringArray("emptyArray").empty());
  for (size_t i = 0; i < kAwkward.size(); ++i) {
    EXPECT_EQ(p.GetString(kAwkward[i], "missing"), kAwkward[(i + 1) % kAwkward.size()]) << "key #" << i;
  }
  EXPECT_EQ(p.GetStringArray("awkward"), kAwkward);
}

TEST(PlayerPrefs, BooleansAreTheIntegersOneAndZero) {
  PlayerPrefs p{fs::path{}};
  p.SetBool("flag", true);
  EXPECT_EQ(p.GetInt("flag"), 1);
  p.SetBool("flag", false);
  EXPECT_EQ(p.GetInt("flag", 9), 0);
  p.SetInt("written_as_int", 1);
  EXPECT_TRUE(p.GetBool("written_as_int"));
  p.SetInt("written_as_int", 0);
  EXPECT_FALSE(p.GetBool("written_as_int", true));
}

TEST(PlayerPrefs, AbsentOrOtherKindGivesTheDefault) {
  PlayerPrefs p{fs::path{}};
  // Looks like a number but is stored as text, and GetInt must not convert it.
  p.SetString("text", "12");
  p.SetInt("number", 12);
  p.SetStringArray("array", {"a"});
  struct Row {
    const char* key;
  };
  for (const Row& r : {Row{"absent"}, Row{"text"}, Row{"array"}}) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(p.GetInt(r.key, 5), 5);
    // Asked with both defaults, so that a fixed answer cannot pass for the caller's own.
    EXPECT_TRUE(p.GetBool(r.key, true));
    EXPECT_FALSE(p.GetBool(r.key, false));
  }
  for (const Row& r : {Row{"absent"}, Row{"number"}, Row{"array"}}) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(p.GetString(r.key, "Kickvale"), "Kickvale");
  }
  for (const Row& r : {Row{"absent"}, Row{"number"}, Row{"text"}}) {
    SCOPED_TRACE(r.key);
    EXPECT_TRUE(p.GetStringArray(r.key).empty());
  }
  EXPECT_FALSE(p.HasKey("absent"));
  // A later Set of another kind replaces the value.
  p.SetInt("text", 3);
  EXPECT_EQ(p.GetInt("text"), 3);
  // The integer took the place of the text under the same key, so the text getter falls back to
  // its default.
  EXPECT_EQ(p.GetString("text", "gone"), "gone");
}

TEST(PlayerPrefs, DeletesReachTheFile) {
  PrefsDir dir;
  {
    PlayerPrefs p(dir.file());
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.DeleteKey("a");
    // Deleting an absent key is allowed and leaves the rest as it was.
    p.DeleteKey("never-there");
  }
  {
    PlayerPrefs p(dir.file());
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(p.GetInt("b"), 2);
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("b"));
  }
  PlayerPrefs p(dir.file());
  EXPECT_FALSE(p.HasKey("b"));
}

TEST(PlayerPrefs, EveryChangeIsOnDiskAtOnceAndUnchangedValuesWriteNothing) {
  PrefsDir dir;
  PlayerPrefs p(dir.file());
  EXPECT_FALSE(fs::exists(dir.file())) << "opening must not create the file";
  p.SetString("NombreEquipo", "Kickvale");
  // A second store reading the file now sees the value: nothing waits for Save().
  EXPECT_EQ(PlayerPrefs(dir.file()).GetString("NombreEquipo"), "Kickvale");

  const auto stamp = fs::last_write_time(dir.file());
  // Putting the time an hour back makes any rewrite visible, even one that falls within the same
  // clock tick as the first write. The stamp is read again afterwards because the file system may
  // round it.
  fs::last_write_time(dir.file(), stamp - std::chrono::hours(1));
  const auto backdated = fs::last_write_time(dir.file());
  p.SetString("NombreEquipo", "Kickvale");
  EXPECT_EQ(fs::last_write_time(dir.file()), backdated) << "an unchanged value rewrote the file";
  p.SetString("NombreEquipo", "Other");
  EXPECT_NE(fs::last_write_time(dir.file()), backdated);
}

TEST(PlayerPrefs, FailedWriteKeepsTheOldFileAndRetriesOnTheNextChange) {
  PrefsDir dir;
  PlayerPrefs p(dir.file());
  p.SetInt("sonido", 1);
  const std::string before = Slurp(dir.file());

  // Block the temporary file the atomic write goes through: a directory in
  // its place makes the write fail the way a full or read-only disk would.
  const fs::path blocker = dir.path / (".prefs.json.tmp-" + std::to_string(::getpid()));
  fs::create_directory(blocker);
  // An empty directory could be cleared away by a plain remove. The child inside keeps the blocker
  // standing.
  fs::create_directory(blocker / "keep-it-non-empty");
  {
    LogCapture log;
    p.SetInt("sonido", 0);
    p.SetInt("auto", 1);
    EXPECT_TRUE(log.Contains("prefs: cannot save"));
    // The first and the last match are the same place only if the text occurs once, although two
    // changes failed. The line above rules out that it is absent altogether.
    EXPECT_EQ(log.Text().find("cannot save"), log.Text().rfind("cannot save")) << "one line per failure streak";
  }
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(Slurp(dir.file()), before) << "the old file must stay whole";
  EXPECT_EQ(p.GetInt("sonido", 9), 0) << "memory keeps the new value";
  // Tries again while the blocker is still there, so it has to report failure.
  EXPECT_FALSE(p.Save());

  fs::remove_all(blocker);
  // One successful save carries both changes that were held in memory, with no new Set needed.
  EXPECT_TRUE(p.Save());
  EXPECT_FALSE(p.dirty());
  PlayerPrefs reread(dir.file());
  EXPECT_EQ(reread.GetInt("sonido", 9), 0);
  EXPECT_EQ(reread.GetInt("auto"), 1);
}

struct DamagedCase {
  const char* name;
  std::string contents;
};

// Keeps gtest from printing the contents, which in the deepest case run to 200,000 brackets.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class PlayerPrefsDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(PlayerPrefsDamaged, FileIsMovedAsideAndDefaultsApply) {
  PrefsDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir.file(), GetParam().contents));
  // A neighbour in the same directory that must come through untouched when the damaged file is
  // moved.
  ASSERT_TRUE(WriteFileAtomic(dir.path / "Soccerdatabase.db", "other progress"));

  LogCapture log;
  PlayerPrefs p(dir.file());
  EXPECT_TRUE(log.Contains("prefs: warning"));
  EXPECT_TRUE(log.Contains("moved aside"));
  EXPECT_FALSE(p.HasKey("sonido"));
  EXPECT_EQ(p.GetString("idPos", "_442"), "_442");

  const auto broken = BrokenCopies(dir.path);
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(Slurp(broken[0]), GetParam().contents) << "the damaged file is kept as it was";
  EXPECT_EQ(p.setAsideAs(), broken[0]);
  EXPECT_EQ(Slurp(dir.path / "Soccerdatabase.db"), "other progress");

  // The store works on: the next change writes a fresh, readable file.
  p.SetInt("sonido", 1);
  EXPECT_EQ(PlayerPrefs(dir.file()).GetInt("sonido"), 1);
  // Opening the fresh file again adds no second copy, so it was read as a sound one.
  EXPECT_EQ(BrokenCopies(dir.path).size(), 1u);
}

// Garbage gives its length because its first byte is a nul, which would otherwise end the string
// at once. The object itself is one level, so kMaxDepth arrays inside it make kMaxDepth + 1, just
// over the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPrefsDamaged,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Truncated", "{\"sonido\": 1, \"idPos\": \"_4"},
                      DamagedCase{"Garbage", std::string("\x00\xff\xfe junk", 9)},
                      DamagedCase{"NotAnObject", "[1, 2, 3]"}, DamagedCase{"BareNumber", "42"},
                      // Valid JSON, but writing it back recursed once per level.
                      DamagedCase{"NestedTooDeep", "{\"x\": " + std::string(100000, '[') +
                                                       std::string(100000, ']') + "}"},
                      DamagedCase{"OneLevelTooDeep", "{\"x\": " + std::string(PlayerPrefs::kMaxDepth, '[') +
                                                         std::string(PlayerPrefs::kMaxDepth, ']') + "}"}),
    [](const ::testing::TestParamInfo<DamagedCase>& row) { return std::string(row.param.name); });

TEST(PlayerPrefs, NestingUpToTheLimitIsKeptAndBracketsInTextsDoNotCount) {
  PrefsDir dir;
  // One array level fewer than the failing case: with the object around them the levels come to
  // exactly kMaxDepth.
  const std::string deep = std::string(PlayerPrefs::kMaxDepth - 1, '[') + std::string(PlayerPrefs::kMaxDepth - 1, ']');
  const std::string brackets(500, '[');
  // The text ends in an escaped quote, so a depth count that took it for the end of the string
  // would lose its place.
  ASSERT_TRUE(WriteFileAtomic(dir.file(), "{\"x\": " + deep + ", \"t\": \"" + brackets + "\\\"\"}"));
  PlayerPrefs p(dir.file());
  EXPECT_TRUE(p.setAsideAs().empty());
  EXPECT_TRUE(p.HasKey("x"));
  EXPECT_EQ(p.GetString("t"), brackets + "\"");
  // Any change writes the whole store again, so the deep entry has to survive being written as
  // well as being read.
  p.SetInt("id", 3);
  PlayerPrefs reread(dir.file());
  EXPECT_TRUE(reread.HasKey("x"));
  EXPECT_EQ(reread.GetInt("id"), 3);
  EXPECT_TRUE(BrokenCopies(dir.path).empty());
}

TEST(PlayerPrefs, UnreadableFileIsMovedAside) {
  PrefsDir dir;
  fs::create_directory(dir.file());  // cannot be read as a file
  LogCapture log;
  PlayerPrefs p(dir.file());
  EXPECT_TRUE(log.Contains("cannot be read"));
  EXPECT_EQ(BrokenCopies(dir.path).size(), 1u);
  // Works only because the directory was moved out of the way, which frees the path for a real
  // file.
  p.SetInt("id", 5);
  EXPECT_EQ(PlayerPrefs(dir.file()).GetInt("id"), 5);
}

TEST(PlayerPrefs, ForeignEntriesAreKeptButReadAsAbsent) {
  PrefsDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir.file(), R"({"float": 1.5, "nested": {"a": 1}, "big": 99999999999, "id": 3})"));
  {
    PlayerPrefs p(dir.file());
    EXPECT_EQ(p.GetInt("float", -1), -1);
    EXPECT_EQ(p.GetInt("big", -1), -1) << "out of int range";
    EXPECT_EQ(p.GetString("nested", "d"), "d");
    EXPECT_EQ(p.GetInt("id"), 3);
    // Forces a save while the store holds entries that no getter here can read, so a save that
    // dropped them would show below.
    p.SetInt("id", 4);
  }
  PlayerPrefs p(dir.file());
  EXPECT_TRUE(p.HasKey("nested")) << "entries this version does not understand survive a save";
  EXPECT_EQ(p.GetInt("id"), 4);
  EXPECT_TRUE(BrokenCopies(dir.path).empty());
}

TEST(PlayerPrefs, InvalidUtf8IsSavedWithoutThrowing) {
  PrefsDir dir;
  PlayerPrefs p(dir.file());
  p.SetString("ok", "fine");
  // The byte c3 opens a two-byte character, but 28 cannot continue it. The text is therefore not
  // valid UTF-8 and a strict JSON writer would refuse it.
  EXPECT_NO_THROW(p.SetString("bad", std::string("\xc3\x28 broken", 9)));
  EXPECT_FALSE(p.dirty());
  PlayerPrefs reread(dir.file());
  EXPECT_EQ(reread.GetString("ok"), "fine");
  // Only the key is checked, not that the broken text comes back byte for byte.
  EXPECT_TRUE(reread.HasKey("bad"));
}

TEST(PlayerPrefs, GameStoreIsTheInstalledOne) {
  PlayerPrefs mine{fs::path{}};
  // Use hands back the store that was installed before. It is kept so that the last line can
  // restore it, since mine and other end with this test and must not stay installed.
  PlayerPrefs* before = Game().Use<PlayerPrefs>(&mine);
  Game().prefs().SetInt("Equipada", 3);
  EXPECT_EQ(mine.GetInt("Equipada"), 3);
  PlayerPrefs other{fs::path{}};
  EXPECT_EQ(Game().Use<PlayerPrefs>(&other), &mine);
  EXPECT_EQ(&Game().prefs(), &other);
  Game().Use<PlayerPrefs>(before);
}

}  // namespace
}  // namespace cancha
