#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Read-only access to a built SQLite file for the data tests: every cell as text, NULL
// as the empty text.
class SqliteReader {
 public:
  explicit SqliteReader(const std::filesystem::path& path);

  bool isOpen() const { return db_ != nullptr; }
  std::vector<std::vector<std::string>> rows(const std::string& sql) const;
  // The first cell of the first row as an integer; -1 when there is none.
  long long number(const std::string& sql) const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
  };
  std::unique_ptr<sqlite3, Closer> db_;
};
