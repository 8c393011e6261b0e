/*
 * Exercises the thin SQLite layer on a small table in a temporary file: strict column reads,
 * errors raised as DbError, bound parameters and nested transactions. A Statement borrows the
 * Database it is built on and is released at the end of its scope, while a Transaction undoes its
 * work at scope end unless Commit was called. Each fixture test starts from the same single row,
 * on which the expected counts and sums rest.
 */
#include "data/sqlite_db.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/db_test_util.h"

namespace cancha {
namespace {

class SqliteDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Open(dir / "t.db", /*crear=*/true);
    // The row offers one integer, one text and one NULL, so each kind of wrong read has a column
    // to try.
    db.Exec("CREATE TABLE t(i INTEGER, s TEXT, n INTEGER);");
    db.Exec("INSERT INTO t VALUES (7, 'siete', NULL);");
  }
  // Given a null statement, sqlite3_next_stmt returns the first one still prepared on the
  // connection, or null when all are finalized.
  bool NoStatementsOpen() { return sqlite3_next_stmt(db.Handle(), nullptr) == nullptr; }

  test::TempDir dir;
  // Declared after dir, so it is destroyed first and its file is closed before the folder goes.
  Database db;
};

TEST_F(SqliteDbTest, StrictReadersRefuseMissingColumnsAndWrongKinds) {
  struct CaseRow {
    const char* what;
    std::function<void(const Statement&)> read;
  };
  const CaseRow cases[] = {
      {"missing column", [](const Statement& st) { st.GetInt("nada"); }},
      {"text read as integer", [](const Statement& st) { st.GetInt("s"); }},
      {"integer read as text", [](const Statement& st) { st.GetText("i"); }},
      {"NULL read as integer", [](const Statement& st) { st.GetInt("n"); }},
      {"NULL read as text", [](const Statement& st) { st.GetText("n"); }},
  };
  for (const auto& c : cases) {
    // Every case gets a fresh statement placed on the row, so that only the faulty read can throw.
    Statement st(db, "SELECT * FROM t");
    ASSERT_TRUE(st.Step());
    EXPECT_THROW(c.read(st), DbError) << c.what;
  }
  Statement st(db, "SELECT * FROM t");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.GetInt("i"), 7);
  EXPECT_EQ(st.GetText("s"), "siete");
  EXPECT_FALSE(st.Step());
  // Reading after the last row is refused too, not a stale value.
  EXPECT_THROW(st.GetInt("i"), DbError);
}

TEST_F(SqliteDbTest, FailuresThrowAndEveryStatementIsReleased) {
  EXPECT_THROW(Statement(db, "SELEC nonsense"), DbError);
  EXPECT_THROW(db.Exec("INSERT INTO nada VALUES (1)"), DbError);
  {
    db.Exec("CREATE TABLE u(x INTEGER NOT NULL);");
    Statement st(db, "INSERT INTO u VALUES (?)");
    st.BindNull(1);
    // The SQL itself is valid, so preparing it succeeds; the NOT NULL rule fails only when it
    // runs.
    EXPECT_THROW(st.Run(), DbError);
  }
  {
    Statement st(db, "SELECT * FROM t");
    st.Step();  // left mid-way on purpose
  }
  EXPECT_TRUE(NoStatementsOpen());
}

TEST_F(SqliteDbTest, BoundTextIsStoredVerbatim) {
  const std::string raro = "O'Brien'); DROP TABLE t; --";
  Statement ins(db, "INSERT INTO t VALUES (?, ?, ?)");
  ins.BindAll(8, raro, 0).Run();
  Statement sel(db, "SELECT s FROM t WHERE s = ?");
  sel.BindAll(raro);
  ASSERT_TRUE(sel.Step());
  EXPECT_EQ(sel.GetText("s"), raro);
}

TEST_F(SqliteDbTest, TransactionRollsBackUnlessCommittedAndNests) {
  {
    Transaction tx(db);
    db.Exec("INSERT INTO t VALUES (1, 'a', 0);");
  }
  {
    Transaction tx(db);
    db.Exec("INSERT INTO t VALUES (2, 'b', 0);");
    {
      Transaction inner(db);
      db.Exec("INSERT INTO t VALUES (3, 'c', 0);");
      inner.Commit();
    }
    tx.Commit();
  }
  // The row (1, 'a') was rolled back, leaving 7, 2 and 3: three rows with sum 12. Had it stayed,
  // the result would be 4 and 13.
  Statement st(db, "SELECT count(*) AS n, sum(i) AS s FROM t");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.GetInt("n"), 3);
  EXPECT_EQ(st.GetInt("s"), 12);
}

TEST(DatabaseTest, OpeningAMissingFileNeverCreatesIt) {
  test::TempDir dir;
  Database db;
  // Without the create flag that SetUp passes, a missing file is an error.
  EXPECT_THROW(db.Open(dir / "no.db"), DbError);
  EXPECT_FALSE(std::filesystem::exists(dir / "no.db"));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_THROW(Statement(db, "SELECT 1"), DbError);
}

}  // namespace
}  // namespace cancha
