/*
 * Runs PrintDbInfo on a scratch data folder and checks its text and its return code: 0 for a fresh
 * file, 1 for one of a newer version. The fixture points the global data and asset folders at the
 * test's own before each case and clears them afterwards.
 */
#include "data/db_info.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/cargar_bbdd.h"
#include "data/db_test_util.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace cancha {
namespace {

class DbInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDataDir(dir.path());
    SetBuildAssetsDir(test::BuildAssets());
  }
  void TearDown() override {
    SetDataDir({});
    SetBuildAssetsDir({});
  }
  test::TempDir dir;
  LogCapture log;
};

TEST_F(DbInfoTest, FreshDataFolderShowsVersionSevenAndEveryTable) {
  std::ostringstream out;
  EXPECT_EQ(PrintDbInfo(out), 0);
  const std::string s = out.str();
  EXPECT_NE(s.find((dir / "Soccerdatabase.db").string()), std::string::npos) << s;
  EXPECT_NE(s.find("version: 7"), std::string::npos) << s;
  EXPECT_NE(s.find("jugadores: 689 rows"), std::string::npos) << s;
  for (const auto& t : CargarBBDD::TableNames()) EXPECT_NE(s.find(t + ": "), std::string::npos) << t;
  EXPECT_TRUE(std::filesystem::exists(dir / "Soccerdatabase.db"));
}

TEST_F(DbInfoTest, ANewerFileIsReportedAndLeftAlone) {
  {
    // The block destroys the store before the report opens the file, which by then is marked 9,
    // above the current 7.
    CargarBBDD store;
    ASSERT_EQ(store.Open(), CargarBBDD::OpenState::CopiedFresh);
    store.ActualizarVersionBD(9);
  }
  std::ostringstream out;
  EXPECT_EQ(PrintDbInfo(out), 1);
  EXPECT_NE(out.str().find("newer version"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace cancha
