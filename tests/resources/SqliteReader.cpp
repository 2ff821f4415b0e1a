/*
 * Reads a SQLite file opened read-only and reports every failure as a non-fatal test failure
 * instead of throwing, so a test goes on with empty results. rows steps a prepared statement and
 * turns each cell into text, and number takes the first cell of what rows returns.
 */
#include "SqliteReader.h"

#include <gtest/gtest.h>

#include <cstdlib>

SqliteReader::SqliteReader(const std::filesystem::path& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // The handle is taken before rc is checked because sqlite3_open_v2 can hand back a connection
  // even when it fails, and reset then closes it.
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << path;
    db_.reset();
  }
}

std::vector<std::vector<std::string>> SqliteReader::rows(const std::string& sql) const {
  std::vector<std::vector<std::string>> result;
  sqlite3_stmt* statement = nullptr;
  if (!db_ || sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot run: " << sql;
    return result;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      const unsigned char* text = sqlite3_column_text(statement, column);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    result.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  return result;
}

long long SqliteReader::number(const std::string& sql) const {
  const auto result = rows(sql);
  // A count(*) query always yields a row, so -1 from such a query means that it failed.
  if (result.empty() || result.front().empty() || result.front().front().empty())
    return -1;
  return std::strtoll(result.front().front().c_str(), nullptr, 10);
}
