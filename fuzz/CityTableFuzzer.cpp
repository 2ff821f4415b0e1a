// The city table as SQLite answers it, from get_table's rows to the four
// lists of the load. The input is lines of tab-separated cells, the first
// line the column names; a cell of one byte 0x01 is NULL. Cells reach SQLite
// as blobs read as text, so they may be any bytes.
#include <set>
#include <string>

#include "FuzzInput.h"
#include "Utf8Oracle.h"
#include "city/CityLists.h"
#include "city/SqlDataBase.h"

namespace {

constexpr std::size_t kMaximumRows = 48;
constexpr std::size_t kMaximumColumns = 6;

std::string hexOf(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

std::string cellSql(std::string_view cell) {
  if (cell == "\x01") {
    return "NULL";
  }
  return "CAST(x'" + hexOf(cell) + "' AS TEXT)";
}

std::string quotedName(std::string_view name) {
  std::string out = "\"";
  for (const char c : name) {
    if (c == '\0') {
      continue;  // SQL text ends at a NUL
    }
    out += c;
    if (c == '"') {
      out += '"';
    }
  }
  return out + "\"";
}

// SELECT <row 1> UNION ALL SELECT <row 2> ...: the first line names the
// columns; every row has as many cells as there are names.
std::string querySql(std::string_view text) {
  const auto lines = fuzz::split(text, '\n', kMaximumRows + 1);
  const auto names = fuzz::split(lines[0], '\t', kMaximumColumns);
  std::string sql;
  for (std::size_t r = 1; r < lines.size(); ++r) {
    const auto cells = fuzz::split(lines[r], '\t', names.size());
    sql += r == 1 ? "SELECT " : " UNION ALL SELECT ";
    for (std::size_t c = 0; c < names.size(); ++c) {
      sql += c == 0 ? "" : ", ";
      sql += cellSql(c < cells.size() ? cells[c] : "\x01");
      if (r == 1) {
        sql += " AS " + quotedName(names[c]);
      }
    }
  }
  return sql;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string sql = querySql(fuzz::textOf(data, size));
  SqlDataBase base;
  fuzz::require(base.open(":memory:"), "an in-memory database opens");
  const auto rows = base.get_table(sql);
  if (!rows) {
    return 0;
  }
  for (const auto row : *rows) {
    std::set<std::string_view> columns;
    for (const auto& [column, cell] : row) {
      fuzz::require(columns.insert(column).second, "a name at most once a row");
    }
  }
  CityLists lists;
  lists.fill(*rows);
  fuzz::require(lists.dataSource.size() == lists.arrayOfCharacters.size(), "one initial a section");
  std::size_t cities = 0;
  for (std::size_t k = 0; k < lists.dataSource.size(); ++k) {
    fuzz::require(!lists.dataSource[k].empty(), "no empty section");
    fuzz::require(
        k == 0 || oracle::codePointLess(lists.arrayOfCharacters[k - 1], lists.arrayOfCharacters[k]),
        "initials ascend");
    for (const auto& city : lists.dataSource[k]) {
      fuzz::require(
          oracle::firstCharacter(city->pinyin().value_or("")) == lists.arrayOfCharacters[k],
          "initial of all");
    }
    cities += lists.dataSource[k].size();
  }
  fuzz::require(cities == rows->size(), "every row a city");
  fuzz::require(lists.tempDataArray == lists.dataSource, "the copy equals the list");
  return 0;
}
