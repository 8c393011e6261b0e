// Start-up from every kind of data folder a player may have: what the game
// tells him, whether it plays, and what the files look like afterwards. The
// same situations are then met by the program itself, on the terminal roads
// (--headless and --text), and the command line's refusals likewise.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "career/startup_notices.h"
#include "data/sqlite_db.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "dead_pid.h"
#include "temp_dir.h"

namespace cancha {
namespace {

using test::DeadPid;

namespace fs = std::filesystem;

// The database the tests copy from and compare with. An environment variable that is set but empty
// counts as unset, and the path compiled into the test is used.
fs::path ShippedDb() {
  if (const char* env = std::getenv("CANCHA_BUILD_ASSETS_DIR"); env && *env) {
    return fs::path(env) / "SoccerGamedatabase.db";
  }
  return fs::path(CANCHA_TEST_BUILD_ASSETS) / "SoccerGamedatabase.db";
}

// Reads in binary so that kept files can be compared byte for byte. A file that cannot be opened
// gives an empty string, not an exception.
std::string Read(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
// Replaces whatever the file held. The stream is a temporary, so it is closed and flushed when the
// statement ends, and the next line may read the file.
void Write(const fs::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary) << bytes; }

// Reads one whole number from the first row. The query must name its column v, as in "SELECT
// monedas AS v".
int Query(const fs::path& db, const char* sql) {
  Database d;
  d.Open(db);
  Statement st(d, sql);
  st.Step();
  return st.GetInt("v");
}
// The connection lives only for this call, so no handle of the test is open when the game opens
// the file.
void Exec(const fs::path& db, const std::string& sql) {
  Database d;
  d.Open(db);
  d.Exec(sql);
}

// Finds files by a part of their name, since the names of set-aside and temporary files end in a
// part that varies. With the error code, a folder that cannot be opened gives an empty list.
std::vector<fs::path> Matching(const fs::path& dir, const std::string& part) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
  }
  return out;
}

const fs::path kDb = "Soccerdatabase.db";
const fs::path kPrefs = "prefs.json";
// The brackets balance, 5000 opened and 5000 closed, so depth is the only thing wrong with this
// text.
const std::string kDeepPrefs = "{\"x\": " + std::string(5000, '[') + std::string(5000, ']') + "}";

/// One situation: how the folder is set up, what the player is told, and
/// what the folder holds afterwards. `folder` is the data folder (under
/// `base`, which the row may use for anything else).
struct Situation {
  const char* name;
  // Returns the folder to hand to the game, which need not exist yet: EmptyFolder only names one.
  std::function<fs::path(const fs::path& base)> prepare;
  // Also settles what is expected elsewhere: whether each notice stops the game, and an exit
  // status of 0 or 3.
  bool plays;
  std::vector<std::string> keys;  ///< the notices, in order
  // When empty, the search for it is skipped.
  std::string inTerminal;           ///< a part of the terminal's text
  // Runs after PrepareDataFiles alone and again after each full run of the program, so it may only
  // claim what holds in both cases.
  std::function<void(const fs::path& folder)> check;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const Situation& s, std::ostream* os) { *os << s.name; }

fs::path DataDir(const fs::path& base) { return base / "datos"; }

// A folder with a saved career already played a little: 4321 coins.
fs::path WithSavedGame(const fs::path& base) {
  // The copy needs the folder to exist. Both 4321 coins and "sonido" 0 are marks that later checks
  // look for, to tell a kept file from a replaced one.
  fs::create_directories(DataDir(base));
  fs::copy_file(ShippedDb(), DataDir(base) / kDb);
  Exec(DataDir(base) / kDb, "UPDATE playerpref SET monedas = 4321;");
  Write(DataDir(base) / kPrefs, "{\"sonido\": 0}\n");
  return DataDir(base);
}

// The coins are compared with the shipped database, so a new starting amount needs no change here.
// The version is written out as 7 and does need one when it moves.
void ExpectNewGame(const fs::path& folder) {
  EXPECT_EQ(Query(folder / kDb, "SELECT database_version AS v FROM playerpref"), 7);
  EXPECT_EQ(Query(folder / kDb, "SELECT monedas AS v FROM playerpref"),
            Query(ShippedDb(), "SELECT monedas AS v FROM playerpref"));
}

std::vector<Situation> Situaciones() {
  return {
      {"EmptyFolder", [](const fs::path& b) { return DataDir(b); }, true, {}, "",
       [](const fs::path& c) {
         ExpectNewGame(c);
         EXPECT_TRUE(Matching(c, ".broken-").empty());
       }},
      {"DamagedSavedGame",
       [](const fs::path& b) {
         fs::create_directories(DataDir(b));
         Write(DataDir(b) / kDb, "this is no database at all");
         return DataDir(b);
       },
       true, {"bbdd_recuperada"}, "was kept as ",
       [](const fs::path& c) {
         // Exactly one set-aside file, with its bytes unchanged: the damaged save is moved out of
         // the way, not lost or copied twice.
         ExpectNewGame(c);
         const auto setAside = Matching(c, "Soccerdatabase.db.broken-");
         ASSERT_EQ(setAside.size(), 1u);
         EXPECT_EQ(Read(setAside[0]), "this is no database at all");
       }},
      {"FolderCannotBeWritten",
       [](const fs::path& b) {
         // An ordinary file stands where a parent folder is needed, so creating the data folder
         // fails even for root, whom permission bits would not stop.
         Write(b / "archivo", "x");
         return b / "archivo" / "datos";
       },
       false, {"carpeta_sin_escritura"}, "cannot be written",
       [](const fs::path& c) {
         EXPECT_FALSE(fs::exists(c));
         EXPECT_EQ(Read(c.parent_path()), "x");
       }},
      {"NewerGamesSave",
       [](const fs::path& b) {
         WithSavedGame(b);
         // Version 9 is above the 7 of a new game. The preferences are made unreadable as well,
         // yet only the database notice is expected, which shows that the stop comes before they
         // are touched.
         Exec(DataDir(b) / kDb, "UPDATE playerpref SET database_version = 9;");
         Write(DataDir(b) / kPrefs, kDeepPrefs);  // left as found too: the game stops first
         return DataDir(b);
       },
       false, {"bbdd_version_nueva"}, "newer version of Cancha (database version 9",
       [](const fs::path& c) {
         EXPECT_EQ(Query(c / kDb, "SELECT database_version AS v FROM playerpref"), 9);
         EXPECT_EQ(Query(c / kDb, "SELECT monedas AS v FROM playerpref"), 4321);
         EXPECT_EQ(Read(c / kPrefs), kDeepPrefs);
         EXPECT_TRUE(Matching(c, ".broken-").empty());
       }},
      {"VersionZeroOnValidTables",
       [](const fs::path& b) {
         WithSavedGame(b);
         Exec(DataDir(b) / kDb, "UPDATE playerpref SET database_version = 0;");
         return DataDir(b);
       },
       true, {}, "",
       [](const fs::path& c) {
         // The version stays 0 and the coins stay 4321: a low version number alone must not cause
         // a career to be replaced or set aside.
         EXPECT_EQ(Query(c / kDb, "SELECT database_version AS v FROM playerpref"), 0);
         EXPECT_EQ(Query(c / kDb, "SELECT monedas AS v FROM playerpref"), 4321);
         EXPECT_TRUE(Matching(c, ".broken-").empty());
       }},
      {"TempFilesOfAKilledWriter",
       [](const fs::path& b) {
         const fs::path c = WithSavedGame(b);
         // Both leftovers are cut short, the database after 3000 bytes and the preferences in the
         // middle of a value, so neither could pass for the real file.
         const std::string pid = std::to_string(DeadPid());
         Write(c / (".Soccerdatabase.db.tmp-" + pid), Read(ShippedDb()).substr(0, 3000));
         Write(c / (".prefs.json.tmp-" + pid), "{\"sonido\": ");
         return c;
       },
       true, {}, "",
       [](const fs::path& c) {
         EXPECT_TRUE(Matching(c, ".tmp-").empty());
         EXPECT_EQ(Query(c / kDb, "SELECT monedas AS v FROM playerpref"), 4321);
         // Reads 0 from the saved preferences; had they been lost, the fallback 9 would come back.
         EXPECT_EQ(PlayerPrefs(c / kPrefs).GetInt("sonido", 9), 0) << Read(c / kPrefs);
       }},
      {"PrefsNestedTooDeep",
       [](const fs::path& b) {
         const fs::path c = WithSavedGame(b);
         Write(c / kPrefs, kDeepPrefs);
         return c;
       },
       true, {"prefs_recuperadas"}, "default settings are used",
       [](const fs::path& c) {
         // Only the preferences are set aside. The career beside them keeps its 4321 coins.
         const auto setAside = Matching(c, "prefs.json.broken-");
         ASSERT_EQ(setAside.size(), 1u);
         EXPECT_EQ(Read(setAside[0]), kDeepPrefs);
         EXPECT_EQ(Query(c / kDb, "SELECT monedas AS v FROM playerpref"), 4321);
       }},
  };
}

// GoogleTest builds a new fixture for each test and row, so each starts with its own temporary
// folder.
class StartupRoad : public ::testing::TestWithParam<Situation> {
 protected:
  test::TempDir base;
};

// Calls PrepareDataFiles directly, without the program, and compares the notices by key, in order,
// before looking at the files.
TEST_P(StartupRoad, PreparingTheFolderSaysWhatHappenedAndLeavesTheFilesRight) {
  const Situation& s = GetParam();
  const fs::path folder = s.prepare(base.path());
  LogCapture log;
  const StartupReport report = PrepareDataFiles(folder, ShippedDb());
  EXPECT_EQ(report.CanPlay(), s.plays);
  std::vector<std::string> keys;
  std::string text;
  for (const StartupNotice& a : report.notices) {
    keys.push_back(a.key);
    text += a.text + "\n";
    // Every notice of a row must agree with its plays flag, so a row cannot mix stopping and
    // harmless notices.
    EXPECT_EQ(a.stops, !s.plays) << a.text;
    // The window's text names the file or folder the terminal line names.
    ASSERT_EQ(a.args.size(), 1u);
    EXPECT_NE(a.text.find(a.args[0]), std::string::npos) << a.text;
  }
  EXPECT_EQ(keys, s.keys) << text;
  if (!s.inTerminal.empty()) {
    EXPECT_NE(text.find(s.inTerminal), std::string::npos) << text;
  }
  s.check(folder);
}

// The program: what reaches the terminal on each road, and its exit status.
struct RunOutput {
  int status = -1;
  std::string out, err;
};

// Runs the real program through the shell. Single quotes keep an empty argument as an argument,
// but an argument holding a single quote would break the command. Input comes from /dev/null, so
// the program cannot wait for a key.
RunOutput Execute(const fs::path& dir, const std::vector<std::string>& args) {
  std::string cmd = "'" CANCHA_TEST_PROGRAM "'";
  for (const std::string& a : args) cmd += " '" + a + "'";
  cmd += " </dev/null >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
  RunOutput s;
  const int rc = std::system(cmd.c_str());
  // A run that ends by a signal yields -1 here, or 128 plus the signal number from the shell;
  // neither is a status the tests expect.
  s.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  s.out = Read(dir / "out.txt");
  s.err = Read(dir / "err.txt");
  return s;
}

// Searching backwards from position 0 can only match at the start of the line, so this is a prefix
// test. Empty output passes, a blank line does not.
void EveryLineIsTheGames(const std::string& err) {
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("cancha: ", 0), 0u) << line;
}

TEST_P(StartupRoad, TheTerminalRoadsSayItOnStandardError) {
  const Situation& s = GetParam();
  for (const std::vector<std::string>& road : {std::vector<std::string>{"--headless", "--frames", "30"},
                                              std::vector<std::string>{"--text", "--demo", "--auto", "--seed", "5"}}) {
    SCOPED_TRACE(road[0]);
    test::TempDir dir;
    // Each road prepares its own folder, because a run changes the files: after the first one a
    // damaged save would already be set aside. The captured output lies beside the data folder,
    // not in it.
    const fs::path folder = s.prepare(dir.path());
    std::vector<std::string> args = road;
    args.insert(args.end(), {"--data-dir", folder.string()});
    const RunOutput r = Execute(dir.path(), args);
    // Status 3 means the data folder stopped the game; refused command lines give 2 instead.
    EXPECT_EQ(r.status, s.plays ? 0 : 3) << r.err;
    EveryLineIsTheGames(r.err);
    if (!s.inTerminal.empty()) {
      EXPECT_NE(r.err.find(s.inTerminal), std::string::npos) << r.err;
    }
    if (s.keys.empty()) {
      // Nothing to tell the player (the log may still note what it saw).
      EXPECT_EQ(r.err.find("your "), std::string::npos) << r.err;
    }
    if (!s.plays) {
      EXPECT_EQ(r.out, "");
    }
    s.check(folder);
  }
}

// Each row's name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Situaciones, StartupRoad, ::testing::ValuesIn(Situaciones()),
                         [](const ::testing::TestParamInfo<Situation>& p) { return std::string(p.param.name); });

// A refusal gives status 2, nothing on standard output and a short message on standard error that
// names the option or value at fault.
TEST(CommandLineRoad, EveryRefusalGoesToStandardErrorAndNothingRuns) {
  struct Row {
    std::vector<std::string> args;
    std::string needle;
  };
  // Long enough to be shortened in messages. The expected quotes come to 40 characters: 37 letters
  // and three dots for a team, or two dashes, 35 letters and three dots for an option.
  const std::string longText(200, 'Z');
  const Row rows[] = {
      {{"--simulate", "1000000000"}, "from 1 to 1000000"},
      {{"--simulate", "0"}, "from 1 to 1000000"},
      {{"--data-dir", ""}, "needs a value, not an empty text"},
      {{"--text", "--size", "800x600"}, "--size does nothing with --text"},
      {{"--text", "--frames", "10"}, "--frames does nothing with --text"},
      {{"--simulate", "1", "--home", longText}, "no team called '" + std::string(37, 'Z') + "...' for --home"},
      {{"--simulate", "1", "--away", "Nobody United"}, "no team called 'Nobody United' for --away"},
      {{"--" + longText}, "unknown option '--" + std::string(35, 'Z') + "...'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.needle);
    test::TempDir dir;
    const RunOutput r = Execute(dir.path(), row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(row.needle), std::string::npos) << r.err;
    EveryLineIsTheGames(r.err);
    // Echoing the 200 letters whole would leave fewer than 50 characters for the rest of the
    // message, so this also catches a missing cut.
    EXPECT_LT(r.err.size(), 250u) << r.err;
  }
}

TEST(CommandLineRoad, ASeedReplaysARunAndNoSeedTakesTheClock) {
  // Twelve matches' scores and event counts: two clock-seeded runs agreeing
  // on all of them by chance is out of the question.
  test::TempDir dir;
  const std::vector<std::string> seeded = {"--simulate", "12", "--seed", "3"};
  const RunOutput a = Execute(dir.path(), seeded);
  ASSERT_EQ(a.status, 0) << a.err;
  // The same seed must reproduce the output to the byte, so nothing that varies between runs, such
  // as a time, may be printed there.
  EXPECT_EQ(Execute(dir.path(), seeded).out, a.out);
  const RunOutput x = Execute(dir.path(), {"--simulate", "12"});
  // Keeps the two launches apart, so that even a clock read in whole milliseconds gives them
  // different seeds.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const RunOutput y = Execute(dir.path(), {"--simulate", "12"});
  ASSERT_EQ(x.status, 0) << x.err;
  EXPECT_NE(x.out, y.out) << "two launches without --seed played the same matches";
}

}  // namespace
}  // namespace cancha
