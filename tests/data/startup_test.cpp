// Start-up of the store: first copy, later opens, and every kind of bad
// working file the player's folder may hold.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "data/cargar_bbdd.h"
#include "data/db_test_util.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

using StartState = CargarBBDD::OpenState;

// Every test gets its own empty folder and a closed store. StartStore may be called again on the
// same store after Close, which is how the tests play a later start of the game.
class StartupTest : public ::testing::Test {
 protected:
  std::filesystem::path WorkFile() const { return dir / "Soccerdatabase.db"; }
  StartState StartStore() { return store.Open(WorkFile(), test::ShippedDb()); }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // bytes are on disk before the store opens.
  void WriteStore(const std::string& bytes) {
    std::ofstream(WorkFile(), std::ios::binary) << bytes;
  }
  // Finds files moved out of the way by the ".broken-" in their name. Directory order is
  // unspecified, so callers check the count before using an element.
  std::vector<std::filesystem::path> SetAsideFiles() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().find(".broken-") != std::string::npos)
        out.push_back(e.path());
    return out;
  }

  test::TempDir dir;
  CargarBBDD store;
  // Captures messages for the whole test, including those of the first start; a test that cares
  // only about a later start must clear it.
  LogCapture log;
};

TEST_F(StartupTest, FirstStartCopiesTheShippedFileByteForByte) {
  EXPECT_EQ(StartStore(), StartState::CopiedFresh);
  EXPECT_TRUE(store.IsOpen());
  EXPECT_TRUE(store.LastNotice().empty());
  // The store is closed first, so that the comparison sees a finished file.
  store.Close();
  EXPECT_EQ(test::ReadAll(WorkFile()), test::ReadAll(test::ShippedDb()));
  // No "Version" message means that no upgrade step ran.
  EXPECT_FALSE(log.Contains("Version"));
}

TEST_F(StartupTest, LaterStartOpensTheWorkingFileAndKeepsProgress) {
  ASSERT_EQ(StartStore(), StartState::CopiedFresh);
  store.ActualizarMonedas(777);
  store.Close();
  // A second store object holds nothing from the first, so the 777 can only have come from the
  // file.
  CargarBBDD other;
  EXPECT_EQ(other.Open(WorkFile(), test::ShippedDb()), StartState::Opened);
  EXPECT_EQ(other.RecuperarDatosGuardados()->monedas, 777);
  EXPECT_FALSE(log.Contains("Version"));
}

TEST_F(StartupTest, InterruptedFirstCopyRecoversOnTheNextStart) {
  // A copy killed before its rename leaves only its temporary file behind.
  std::ofstream(dir / ".Soccerdatabase.db.tmp-4242", std::ios::binary)
      << test::ReadAll(test::ShippedDb()).substr(0, 5000);
  // The leftover must not count as a working file: the result is a fresh copy, not a recovery.
  EXPECT_EQ(StartStore(), StartState::CopiedFresh);
  EXPECT_EQ(store.GetVersionActualBD(), 7);
  store.Close();
  EXPECT_EQ(test::Dump(WorkFile()), test::Dump(test::ShippedDb()));
}

TEST_F(StartupTest, LeftoverJournalIsKeptAsideNotPlayedIntoAFreshCopy) {
  // A journal from some earlier file must never be rolled back into the copy.
  std::ofstream(dir / "Soccerdatabase.db-journal", std::ios::binary) << "old journal bytes";
  EXPECT_EQ(StartStore(), StartState::CopiedFresh);
  // SQLite looks for a journal under exactly this name beside the database, so the old one has to
  // be gone from here while its bytes live on under another name.
  EXPECT_FALSE(std::filesystem::exists(dir / "Soccerdatabase.db-journal"));
  ASSERT_EQ(SetAsideFiles().size(), 1u);
  EXPECT_EQ(test::ReadAll(SetAsideFiles()[0]), "old journal bytes");
  store.Close();
  EXPECT_EQ(test::Dump(WorkFile()), test::Dump(test::ShippedDb()));
}

// One kind of damage. The content is a function, so the shipped file is read when the test runs,
// not while the cases are being registered. The name becomes part of the test's name, where
// googletest accepts no spaces or punctuation.
struct BadFile {
  const char* name;
  std::function<std::string()> bytes;
};

class DamagedFileTest : public StartupTest,
                        public ::testing::WithParamInterface<BadFile> {};

TEST_P(DamagedFileTest, IsMovedAsideKeptAndReplacedByAFreshCopy) {
  const std::string badContent = GetParam().bytes();
  WriteStore(badContent);
  // Recovered, unlike CopiedFresh, tells the caller that something was there before; it comes with
  // a notice for the player and a log entry.
  EXPECT_EQ(StartStore(), StartState::Recovered);
  EXPECT_TRUE(store.IsOpen());
  EXPECT_EQ(store.LastNotice(), CargarBBDD::kNoticeDbRecovered);
  EXPECT_EQ(store.GetVersionActualBD(), 7);
  EXPECT_TRUE(log.Contains("damaged")) << log.Text();
  auto setAside = SetAsideFiles();
  ASSERT_EQ(setAside.size(), 1u);
  // The player's bytes are kept, untouched, for whoever wants them back.
  EXPECT_EQ(test::ReadAll(setAside[0]), badContent);
  // The store reports where it put the old file, and that must be the one file found in the
  // folder.
  EXPECT_EQ(store.SetAsidePath(), setAside[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        BadFile{"Truncated",
                    [] {
                      std::string s = test::ReadAll(test::ShippedDb());
                      // The header and the first half survive, so the file still begins like a
                      // real database.
                      return s.substr(0, s.size() / 2);
                    }},
        BadFile{"Scribbled",
                    [] {
                      std::string s = test::ReadAll(test::ShippedDb());
                      // Every seventh byte from offset 4096 on is overwritten. The start, with the
                      // SQLite header, stays intact and the size does not change, so neither of
                      // the two gives the damage away.
                      for (size_t i = 4096; i < s.size(); i += 7) s[i] = static_cast<char>(i);
                      return s;
                    }},
        BadFile{"NotSqlite", [] { return std::string("these are not the droids", 24); }},
        BadFile{"Empty", [] { return std::string(); }},
        BadFile{"AnotherAppsDatabase",
                    [] {
                      // A sound SQLite file that lacks the game's tables is treated like a damaged
                      // one: being readable is not enough.
                      test::TempDir tmp;
                      Database db;
                      db.Open(tmp / "x.db", true);
                      db.Exec("CREATE TABLE notas(texto TEXT);");
                      // Closed before the read, so that the bytes on disk are complete.
                      db.Close();
                      return test::ReadAll(tmp / "x.db");
                    }}),
    [](const ::testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST_F(StartupTest, ANewerFileIsNeverTouchedNorReplaced) {
  ASSERT_EQ(StartStore(), StartState::CopiedFresh);
  // One above 7, the version of the shipped file, makes the file look as if a later release had
  // written it.
  store.ActualizarVersionBD(8);
  store.Close();
  const std::string before = test::ReadAll(WorkFile());
  EXPECT_EQ(StartStore(), StartState::NewerVersion);
  // Refusing leaves the store closed, so the query at the end throws instead of reading data of an
  // unknown layout.
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(store.LastNotice(), CargarBBDD::kNoticeDbNewer);
  EXPECT_EQ(store.FoundVersion(), 8);
  EXPECT_FALSE(CargarBBDD::IsPlayable(store.LastState()));
  EXPECT_TRUE(log.Contains("newer")) << log.Text();
  // Compared byte by byte: even a write that left the content equal would count as touching the
  // file.
  EXPECT_EQ(test::ReadAll(WorkFile()), before);
  EXPECT_TRUE(SetAsideFiles().empty());
  EXPECT_THROW(store.RecuperarJugadoresInicial(), DbError);
}

// Only versions 1 to 6 have upgrade steps; a file below them whose tables
// are the game's is the player's career, not a damaged file.
class VersionBelowOneTest : public StartupTest, public ::testing::WithParamInterface<int> {};

TEST_P(VersionBelowOneTest, OpensAsItStandsWithNoStepRun) {
  ASSERT_EQ(StartStore(), StartState::CopiedFresh);
  store.ActualizarVersionBD(GetParam());
  store.ActualizarMonedas(4321);
  store.Close();
  const test::DbDump before = test::Dump(WorkFile());
  // Drops the messages of the first start, so the check for "Version" below speaks only of the
  // second.
  log.Clear();
  EXPECT_EQ(StartStore(), StartState::Opened);
  EXPECT_TRUE(store.IsOpen());
  EXPECT_TRUE(store.LastNotice().empty());
  EXPECT_EQ(store.GetVersionActualBD(), GetParam());
  EXPECT_EQ(store.RecuperarDatosGuardados()->monedas, 4321);
  EXPECT_FALSE(log.Contains("Version")) << log.Text();
  store.Close();
  // Taken after the version and the coins were changed, the earlier dump shows that reopening
  // altered no table.
  EXPECT_EQ(test::Dump(WorkFile()), before);
  EXPECT_TRUE(SetAsideFiles().empty());
}

// Just below the first upgradable version, a negative one, and one next to the lowest 32-bit
// integer.
INSTANTIATE_TEST_SUITE_P(Versiones, VersionBelowOneTest, ::testing::Values(0, -1, -2147483647));

TEST_F(StartupTest, AFolderThatCannotExistIsNeverWritten) {
  // A folder under a regular file cannot be made, whoever runs the test.
  std::ofstream(dir / "archivo") << "x";
  // "archivo" is a regular file, so creating "cancha" beneath it fails for root as well.
  const auto workFile = dir / "archivo" / "cancha" / "Soccerdatabase.db";
  EXPECT_EQ(store.Open(workFile, test::ShippedDb()), StartState::ReadOnly);
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(store.LastNotice(), CargarBBDD::kNoticeFolderReadOnly);
  EXPECT_FALSE(CargarBBDD::IsPlayable(store.LastState()));
  EXPECT_NE(store.LastReason().find("cannot create the folder"), std::string::npos) << store.LastReason();
  EXPECT_EQ(test::ReadAll(dir / "archivo"), "x");
}

// Permission bits bind every user but root, so these two need another user.
TEST_F(StartupTest, AReadOnlyFolderLeavesTheSavedGameAsItWas) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_EQ(StartStore(), StartState::CopiedFresh);
  store.Close();
  const std::string before = test::ReadAll(WorkFile());
  // Read and execute let the folder be listed and its files opened, but nothing in it can be
  // created, renamed or removed.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // The result is kept in a variable so that the permissions can be put back before any check;
  // otherwise the temporary folder could not be emptied.
  const StartState e = StartStore();
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(e, StartState::ReadOnly);
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(test::ReadAll(WorkFile()), before);
  EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(StartupTest, AWriteProtectedSavedGameIsNotPlayedOn) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into write-protected files";
  ASSERT_EQ(StartStore(), StartState::CopiedFresh);
  store.Close();
  // Here the folder stays writable and only the file is protected. The store could move it aside
  // and copy a fresh one, but that would cost the player the saved game, so it must refuse
  // instead.
  std::filesystem::permissions(WorkFile(), std::filesystem::perms::owner_read);
  const StartState e = StartStore();
  std::filesystem::permissions(WorkFile(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(e, StartState::ReadOnly);
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(store.LastNotice(), CargarBBDD::kNoticeFolderReadOnly);
  EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(StartupTest, MissingShippedFileLeavesTheStoreClosedAndSaysSo) {
  EXPECT_EQ(store.Open(WorkFile(), dir / "nowhere.db"), StartState::CopyFailed);
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(store.LastNotice(), CargarBBDD::kNoticeDbCopyFailed);
  // A failed copy must leave no file under the working name, or the next start would take it for a
  // saved game.
  EXPECT_FALSE(std::filesystem::exists(WorkFile()));
  EXPECT_TRUE(log.Contains("cannot copy")) << log.Text();
}

}  // namespace
}  // namespace cancha
