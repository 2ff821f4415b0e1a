/*
 * Tests the SqlDataBase connection wrapper (open, execSql, get_table, close and
 * getLast_insert_rowid), including how each behaves once a failure has closed the connection.
 * get_table returns rows as maps from column name to text, leaving out NULL and non-UTF-8 cells
 * and names. A failed query gives an empty list, while a query without rows gives nullopt and
 * closes the connection. canWrite and holdWriteLock use a second, plain SQLite connection to show
 * when a wrapper still holds a file.
 */
#include "city/SqlDataBase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "CityFixtures.h"
#include "TempDir.h"

using cityfixtures::runSql;
using Rows = SqlDataBase::Rows;

// Readable failures: a row prints as {column: text, ...}.
void PrintTo(const SqlRows::Row& row, std::ostream* out) {
  *out << "{";
  for (const auto& [column, text] : row) {
    *out << column << ": " << text << ", ";
  }
  *out << "}";
}

namespace {

// Whether another connection may write the file right now.
bool canWrite(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // A lock held by another connection makes this exec fail, so false means the file is currently
  // locked.
  const bool written =
      sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS probe (x); INSERT INTO probe VALUES (1)",
                   nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return written;
}

// Exclusive locking mode keeps the write lock until the connection closes.
void holdWriteLock(SqlDataBase& base, const std::filesystem::path& file) {
  ASSERT_TRUE(base.open(file.string()));
  // The CREATE is what takes the write lock, and exclusive mode keeps it after the statement, so
  // the probe must fail.
  ASSERT_TRUE(base.execSql("PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE held (x)"));
  ASSERT_FALSE(canWrite(file));
}

Rows oneEmptyRow() {
  Rows rows;
  // startRow adds a row with no cells, which is what a row of only NULL cells turns into.
  rows.startRow();
  return rows;
}

struct ConversionCase {
  const char* what;
  std::string sql;
  Rows expected;
};

}  // namespace

TEST(SqlDataBaseTest, QueryAnswersEveryRowInOrderWithTextCells) {
  TempDir dir;
  runSql(dir / "t.db",
         "CREATE TABLE t (a, b); INSERT INTO t VALUES (1, 'x'); INSERT INTO t VALUES (2, NULL);"
         "INSERT INTO t VALUES (42, 2.5)");
  SqlDataBase base;
  ASSERT_TRUE(base.open((dir / "t.db").string()));
  // The row with 2 has no b entry because its NULL is dropped; 2.5 comes back as text.
  EXPECT_EQ(base.get_table("SELECT * FROM t"),
            (Rows{{{"a", "1"}, {"b", "x"}}, {{"a", "2"}}, {{"a", "42"}, {"b", "2.5"}}}));
  EXPECT_TRUE(base.isOpen());
}

TEST(SqlDataBaseTest, CellsAndColumnNamesConvertAsTheyShould) {
  // Worked example: in SELECT 1 AS x, 'later' AS x both cells map to x and the later one
  // overwrites 1. When the later cell is NULL it is dropped, so 'a' remains.
  const std::vector<ConversionCase> cases = {
      {"later column of a name wins", "SELECT 1 AS x, 'later' AS x", {{{"x", "later"}}}},
      {"NULL later column keeps the earlier", "SELECT 'a' AS x, NULL AS x", {{{"x", "a"}}}},
      {"numbers and empty text",
       "SELECT -7 AS i, 1.5 AS r, '' AS e",
       {{{"i", "-7"}, {"r", "1.5"}, {"e", ""}}}},
      {"UTF-8 names and cells", "SELECT '北京' AS 名", {{{"名", "北京"}}}},
      {"cell that is not UTF-8 is left out",
       "SELECT CAST(x'ff' AS TEXT) AS bad, 'ok' AS good",
       {{{"good", "ok"}}}},
      {"column name that is not UTF-8 is left out",
       "SELECT 'v' AS \"\xff\", 'w' AS ok",
       {{{"ok", "w"}}}},
      {"all cells NULL gives an empty row", "SELECT NULL AS a", oneEmptyRow()},
  };
  for (const auto& testCase : cases) {
    SqlDataBase base;
    // :memory: gives each case a fresh private database.
    ASSERT_TRUE(base.open(":memory:"));
    EXPECT_EQ(base.get_table(testCase.sql), testCase.expected) << testCase.what;
  }
}

TEST(SqlDataBaseTest, FailingQueryAnswersEmptyListAndKeepsTheConnection) {
  SqlDataBase base;
  ASSERT_TRUE(base.open(":memory:"));
  // An empty list, not nullopt, marks the failure, and the connection stays usable for the next
  // query.
  EXPECT_EQ(base.get_table("SELECT * FROM missing"), Rows{});
  EXPECT_TRUE(base.isOpen());
  EXPECT_EQ(base.get_table("SELECT 3 AS n"), (Rows{{{"n", "3"}}}));
}

TEST(SqlDataBaseTest, QueryWithoutRowsAnswersNullAndClosesTheConnection) {
  SqlDataBase base;
  ASSERT_TRUE(base.open(":memory:"));
  ASSERT_TRUE(base.execSql("CREATE TABLE t (a); INSERT INTO t VALUES (1)"));
  // No rows gives nullopt, unlike the empty list for a failure, and the connection is closed as a
  // side effect.
  EXPECT_EQ(base.get_table("SELECT * FROM t WHERE a = 2"), std::nullopt);
  EXPECT_FALSE(base.isOpen());
  // Without a connection nothing reaches SQLite.
  EXPECT_EQ(base.get_table("SELECT 1"), Rows{});
  EXPECT_FALSE(base.execSql("SELECT 1"));
  EXPECT_EQ(base.getLast_insert_rowid(), 0);
  EXPECT_TRUE(base.close());
}

TEST(SqlDataBaseTest, FailingExecSqlStopsAtTheFailureAndClosesTheConnection) {
  TempDir dir;
  SqlDataBase base;
  ASSERT_TRUE(base.open((dir / "t.db").string()));
  EXPECT_FALSE(
      base.execSql("CREATE TABLE t (a); INSERT INTO t VALUES (1); INSERT INTO missing VALUES (2);"
                   "INSERT INTO t VALUES (3)"));
  EXPECT_FALSE(base.isOpen());
  EXPECT_EQ(base.get_table("SELECT 1"), Rows{});
  EXPECT_EQ(cityfixtures::selectRows(dir / "t.db", "SELECT a FROM t"),
            (std::vector<std::vector<cityfixtures::Cell>>{{"1"}}));
}

TEST(SqlDataBaseTest, CloseAnswersYesWithOrWithoutAConnection) {
  SqlDataBase base;
  EXPECT_TRUE(base.close());
  EXPECT_TRUE(base.close());
  ASSERT_TRUE(base.open(":memory:"));
  EXPECT_TRUE(base.close());
  EXPECT_FALSE(base.isOpen());
  EXPECT_EQ(base.get_table("SELECT 1"), Rows{});
}

TEST(SqlDataBaseTest, OpenFailureHoldsNoConnection) {
  TempDir dir;
  for (const std::string& path : {(dir / "no-such-folder" / "x.db").string(),
                                  (dir / "x.db").string() + std::string(1, '\0') + "y"}) {
    SqlDataBase base;
    EXPECT_FALSE(base.open(path));
    EXPECT_FALSE(base.isOpen());
    EXPECT_EQ(base.get_table("SELECT 1"), Rows{});
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "x.db"));
}

TEST(SqlDataBaseTest, LastInsertRowidFollowsTheConnection) {
  SqlDataBase base;
  EXPECT_EQ(base.getLast_insert_rowid(), 0);
  ASSERT_TRUE(base.open(":memory:"));
  // An explicit rowid of 7 makes the expected answer independent of SQLite's own numbering.
  ASSERT_TRUE(base.execSql("CREATE TABLE t (a); INSERT INTO t (rowid, a) VALUES (7, 'x')"));
  EXPECT_EQ(base.getLast_insert_rowid(), 7);
}

TEST(SqlDataBaseTest, DelegateIsHeldWeakly) {
  SqlDataBase base;
  // The wrapper holds the delegate weakly, so resetting the only strong owner expires it.
  EXPECT_TRUE(base.delegate().expired());
  auto delegate = std::make_shared<SqlDataBaseDelegate>();
  base.setDelegate(delegate);
  EXPECT_EQ(base.delegate().lock(), delegate);
  delegate.reset();
  EXPECT_TRUE(base.delegate().expired());
}

TEST(SqlDataBaseTest, DroppingOrReopeningAWrapperReleasesItsConnection) {
  TempDir dir;
  {
    SqlDataBase base;
    holdWriteLock(base, dir / "dropped.db");
  }
  EXPECT_TRUE(canWrite(dir / "dropped.db"));

  SqlDataBase base;
  holdWriteLock(base, dir / "first.db");
  // Opening a second file on the same wrapper must release the first file's connection and lock.
  ASSERT_TRUE(base.open((dir / "second.db").string()));
  EXPECT_TRUE(canWrite(dir / "first.db"));
}
