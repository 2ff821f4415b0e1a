/*
 * Helpers that let the city tests build and read SQLite files directly, each call opening its own
 * connection and closing it on return. runSql runs whole scripts, selectRows returns every cell as
 * text or absent, and writeCityTable creates the city table and inserts rows through one prepared
 * statement. expectLoadInvariants checks the sectioned lists a load produces against ordering and
 * uniqueness rules, using the oracle's comparisons rather than the loader's own.
 */
#include "CityFixtures.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "Utf8Oracle.h"

namespace cityfixtures {
namespace {

// A failed open is reported as a test failure, but the object still closes whatever handle
// sqlite3_open left, so nothing leaks either way.
struct Connection {
  explicit Connection(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK) << file;
  }
  ~Connection() { sqlite3_close(db); }
  sqlite3* db = nullptr;
};

// An absent cell binds SQL NULL rather than empty text. SQLITE_TRANSIENT has SQLite copy the bytes
// at bind time.
void bindCell(sqlite3_stmt* statement, int index, const Cell& cell) {
  if (cell) {
    sqlite3_bind_text(statement, index, cell->data(), static_cast<int>(cell->size()),
                      SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_null(statement, index);
  }
}

}  // namespace

void runSql(const std::filesystem::path& file, const std::string& sql) {
  Connection connection(file);
  char* error = nullptr;
  // The error text is printed only when SQLite set one; sqlite3_free accepts the null left when
  // the script succeeds.
  EXPECT_EQ(sqlite3_exec(connection.db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "") << " in " << sql;
  sqlite3_free(error);
}

std::vector<std::vector<Cell>> selectRows(const std::filesystem::path& file,
                                          const std::string& sql) {
  Connection connection(file);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(connection.db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
      << sqlite3_errmsg(connection.db);
  std::vector<std::vector<Cell>> rows;
  // The statement stays null when prepare failed, and the check skips stepping it then. Any step
  // result other than a row, an error included, ends the loop.
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    auto& row = rows.emplace_back();
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
      const auto* text = sqlite3_column_text(statement, c);
      // NULL cells become nullopt; numbers come back in their text form, so callers compare
      // strings throughout.
      row.push_back(text ? Cell(reinterpret_cast<const char*>(text)) : std::nullopt);
    }
  }
  sqlite3_finalize(statement);
  return rows;
}

void writeCityTable(const std::filesystem::path& file, const std::vector<CityRow>& rows) {
  // CREATE TABLE fails on a file that already has a city table, so callers remove the file before
  // writing again.
  runSql(file,
         "CREATE TABLE city (name TEXT, zangwen TEXT, pinyin TEXT, zangpy TEXT, latitude REAL, "
         "longitude REAL)");
  Connection connection(file);
  sqlite3_stmt* statement = nullptr;
  // Latitude and longitude are fixed constants, the same on every row.
  ASSERT_EQ(sqlite3_prepare_v2(connection.db,
                               "INSERT INTO city (name, zangwen, pinyin, zangpy, latitude, "
                               "longitude) VALUES (?, ?, ?, ?, 30.5, 114.25)",
                               -1, &statement, nullptr),
            SQLITE_OK);
  for (const auto& row : rows) {
    bindCell(statement, 1, row.name);
    bindCell(statement, 2, row.zangwen);
    bindCell(statement, 3, row.pinyin);
    bindCell(statement, 4, row.zangpy);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    // Reset lets the same statement run again; all four parameters are bound afresh on each row,
    // so none carries over.
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
}

void expectLoadInvariants(const CityLists& lists, std::size_t cityCount) {
  ASSERT_EQ(lists.dataSource.size(), lists.arrayOfCharacters.size());
  std::set<const ChooseCityModel*> seen;
  std::string previousPinyin;
  for (std::size_t k = 0; k < lists.dataSource.size(); ++k) {
    const auto& initial = lists.arrayOfCharacters[k];
    EXPECT_FALSE(lists.dataSource[k].empty()) << "section " << k;
    if (k > 0) {
      EXPECT_TRUE(oracle::codePointLess(lists.arrayOfCharacters[k - 1], initial))
          << "initials " << k - 1 << " and " << k;
    }
    for (const auto& city : lists.dataSource[k]) {
      ASSERT_NE(city, nullptr);
      const std::string pinyin = city->pinyin().value_or("");
      EXPECT_EQ(oracle::firstCharacter(pinyin), initial) << "section " << k;
      // Pinyin must not decrease across the whole walk, not just within a section, which also
      // orders the sections. The empty string starts lowest, so absent pinyin can come first.
      EXPECT_FALSE(oracle::codePointLess(pinyin, previousPinyin))
          << previousPinyin << " " << pinyin;
      previousPinyin = pinyin;
      // Records are told apart by address, so two equal rows still count as two records.
      EXPECT_TRUE(seen.insert(city.get()).second) << "a record listed twice";
    }
  }
  EXPECT_EQ(seen.size(), cityCount);
  // Equality of shared pointers compares addresses, so the copies must hold the very same records.
  EXPECT_EQ(lists.tempDataArray, lists.dataSource);
  EXPECT_EQ(lists.tempArrayOfCharacters, lists.arrayOfCharacters);
}

}  // namespace cityfixtures
