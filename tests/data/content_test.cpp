// The content loader refuses malformed tables instead of shipping them.

#include "data/content.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/db_test_util.h"
#include "data/sqlite_db.h"

namespace cancha {
namespace {

// One edit that spoils a good table. The search text must occur in the table's file, and message
// is matched as a part of the error, not the whole of it.
struct ContentFault {
  const char* name;
  const char* table;
  std::string find, replaceWith;  // first occurrence replaced in the table's file
  const char* message;        // part of the error text
};

class FaultyContentTest : public ::testing::TestWithParam<ContentFault> {};

// Works on a copy of the content folder, so the real tables stay untouched. The refusal must be a
// DbError that names both the table and the fault.
TEST_P(FaultyContentTest, IsRefusedWithTheFileNamed) {
  const ContentFault& d = GetParam();
  test::TempDir dir;
  std::filesystem::copy(test::ContentDir(), dir.path(),
                        std::filesystem::copy_options::recursive);
  const auto file = dir / (std::string(d.table) + ".json");
  std::string text = test::ReadAll(file);
  const size_t pos = text.find(d.find);
  // If the table's text has changed and the search string is gone, the copy would stay valid; this
  // reports the outdated row instead.
  ASSERT_NE(pos, std::string::npos) << d.find;
  text.replace(pos, d.find.size(), d.replaceWith);
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // loader reads it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  try {
    WriteBaseVersion1(dir.path(), dir / "out.db");
    FAIL() << "accepted";
  } catch (const DbError& e) {
    EXPECT_NE(std::string(e.what()).find(d.table), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(d.message), std::string::npos) << e.what();
  }
}

// A quoted "0" in a number column must be refused, not converted. ShortRow drops the closing 100
// from a row, and NoRows renames the key so that the array of rows is not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultyContentTest,
    ::testing::Values(
        ContentFault{"TextWhereANumberGoes", "torneos", "[0, 0, 1,", "[\"0\", 0, 1,", "integer"},
        ContentFault{"NumberWhereTextGoes", "equipos", "\"Cancha FC\"", "7", "must be text"},
        ContentFault{"NullValue", "playerpref", "[100,", "[null,", "integer"},
        ContentFault{"UnknownColumn", "dailyreward", "\"tiporeward\"", "\"tipo\"", "unknown column"},
        ContentFault{"ShortRow", "torneos", "1, \"Copa Barrio\", 100]", "1, \"Copa Barrio\"]",
                "wrong length"},
        ContentFault{"NotJson", "playerpref", "{", "<", "not valid JSON"},
        ContentFault{"NoRows", "dailyreward", "\"filas\"", "\"rows\"", "needs the arrays"}),
    [](const ::testing::TestParamInfo<ContentFault>& p) { return std::string(p.param.name); });

TEST(ContentTest, TheContentBuildsAVersionOneFile) {
  test::TempDir dir;
  WriteBaseVersion1(test::ContentDir(), dir / "v1.db");
  auto dump = test::Dump(dir / "v1.db");
  EXPECT_EQ(dump.count("estadisticas"), 0u);
  EXPECT_TRUE(dump.at("habilidades").rows.empty());
  ASSERT_EQ(dump.at("playerpref").rows.size(), 1u);
  // Dump writes SQLite's type code before each value, so "1:1" means the last column holds the
  // integer 1, not the text '1'.
  EXPECT_EQ(dump.at("playerpref").rows[0].back(), "1:1");
  EXPECT_EQ(dump.at("equipos").columns.size(), 10u);
}

}  // namespace
}  // namespace cancha
