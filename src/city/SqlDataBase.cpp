/*
 * Implements the SQLite wrapper: one connection that can be opened, closed and dropped, statements
 * run, query results copied into SqlRows, and rows inserted into the settings database. A query
 * result from sqlite3_get_table passes through convertTable, which sizes one text block, then
 * copies column names and cells into it and drops text that is not UTF-8. An insert builds one
 * INSERT with a "?" per column and binds the JSON values by kind through bindValue. Each static
 * settings call opens its own local wrapper on the settings file, creating the folder first. A
 * failing execSql and a query with no rows both drop the connection through forgetConnection, so
 * later calls on that wrapper answer as if it was never opened.
 */
#include "city/SqlDataBase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/foundation/UserDirectories.h"
#include "platform/foundation/Utf8.h"

namespace {

const char* const kSettingsFileName = "systemSet.sqlite";
const char* const kSettingsTable = "systemSet";
const char* const kCreateSettingsTableFormat =
    "CREATE TABLE IF NOT EXISTS %@ (ID INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, picImage "
    "TEXT, projectorNumber INTEGER,projectorCmd TEXT,computerNumber INTEGER,computerIpaddress "
    "TEXT,computerMac TEXT,is_video INTEGER)";

// Only the first "%@" is replaced, and the format must contain one. The table name goes in as SQL
// text, not as a bound value: the create format with "systemSet" becomes "CREATE TABLE IF NOT
// EXISTS systemSet (...)".
std::string withTableName(std::string format, std::string_view table) {
  format.replace(format.find("%@"), 2, table);
  return format;
}

// A non-object dictionary and a missing key both answer JSON null, so callers treat them alike:
// bindValue binds it as SQL NULL and integerValue reads it as 0.
nlohmann::json entryOf(const nlohmann::json& data, const char* key) {
  if (!data.is_object()) {
    return nullptr;
  }
  const auto found = data.find(key);
  return found == data.end() ? nlohmann::json(nullptr) : *found;
}

// Leading optional blanks and sign, then decimal digits; 0 when there are none.
long integerFromText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) {
    ++i;
  }
  bool negative = false;
  // Only space, tab and newline are skipped before the sign. "  -42abc" gives -42, and "abc" gives
  // 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // Stops before value * 10 + digit could pass LONG_MAX and answers the extreme of the sign.
    // "99999999999999999999" gives LONG_MAX, and "-9223372036854775808" takes this path to
    // LONG_MIN.
    if (value > (std::numeric_limits<long>::max() - digit) / 10) {
      return negative ? std::numeric_limits<long>::min() : std::numeric_limits<long>::max();
    }
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

// A dictionary entry read as an integer: numbers truncated, texts parsed,
// anything else 0.
long integerValue(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    return value.get<long>();
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::isnan(number)) {
      return 0;
    }
    // Converting a double outside long's range is undefined, so the ends are clamped first. Other
    // values truncate toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (number >= static_cast<double>(std::numeric_limits<long>::max())) {
      return std::numeric_limits<long>::max();
    }
    if (number <= static_cast<double>(std::numeric_limits<long>::min())) {
      return std::numeric_limits<long>::min();
    }
    return static_cast<long>(number);
  }
  if (value.is_boolean()) {
    return value.get<bool>() ? 1 : 0;
  }
  if (value.is_string()) {
    return integerFromText(value.get_ref<const std::string&>());
  }
  return 0;
}

// The length is passed, so embedded NUL bytes are kept. With SQLITE_TRANSIENT, SQLite copies the
// text, so a temporary string from to_string or dump may die right after binding.
int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
}

// The order of checks matters: nlohmann's is_number_integer is also true for unsigned numbers, so
// unsigned must be tested first. Objects and arrays are bound as their JSON text; {"a":1} binds
// the text {"a":1}.
int bindValue(sqlite3_stmt* statement, int index, const nlohmann::json& value) {
  if (value.is_null()) {
    return sqlite3_bind_null(statement, index);
  }
  if (value.is_boolean()) {
    return sqlite3_bind_int(statement, index, value.get<bool>() ? 1 : 0);
  }
  if (value.is_number_unsigned()) {
    // JSON text gives every whole number of 0 and up this kind.
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return sqlite3_bind_int64(statement, index, static_cast<std::int64_t>(number));
    }
    // Past SQLite's integers; its digits as text lose nothing.
    return bindText(statement, index, std::to_string(number));
  }
  if (value.is_number_integer()) {
    return sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
  }
  // Only floating numbers are left at this point.
  if (value.is_number()) {
    return sqlite3_bind_double(statement, index, value.get<double>());
  }
  return bindText(statement, index, value.is_string() ? value.get<std::string>() : value.dump());
}

// The rows of a result table of sqlite3_get_table: the column names first,
// then the cells row by row. A name that is not UTF-8 drops its column; a
// later column of a name replaces the cell of an earlier one. Absent when
// the result is too large to hold.
std::optional<SqlRows> convertTable(char** table, int rowCount, int columnCount) {
  // sqlite3_get_table hands back (rowCount + 1) * columnCount pointers: the names first, then each
  // row's cells.
  const auto columns = static_cast<std::size_t>(columnCount);
  const auto rowTotal = static_cast<std::size_t>(rowCount);
  // One pass to size the block, so that it is allocated once.
  std::size_t bytes = 0;
  // Counts every name and cell, including ones that will be dropped, so the reserve can be larger
  // than what is stored.
  for (std::size_t i = 0; i < (rowTotal + 1) * columns; ++i) {
    bytes += table[i] != nullptr ? std::strlen(table[i]) : 0;
  }
  SqlRows rows;
  rows.reserve(rowTotal, rowTotal * columns, bytes);
  // The id of each usable column, and whether an earlier column has its name.
  std::vector<std::optional<std::uint32_t>> ids(columns);
  std::vector<bool> repeated(columns, false);
  // A NULL or non-UTF-8 name leaves ids[c] empty, and every cell of that column is then skipped.
  // For names "a", "b", "a": ids 0, 1, 0 and repeated false, false, true. A row "1", "2", "3" ends
  // with a = 3 and b = 2.
  for (std::size_t c = 0; c < columns; ++c) {
    if (table[c] == nullptr || !platform::isValidUtf8(table[c])) {
      continue;
    }
    ids[c] = rows.addColumn(table[c]);
    if (!ids[c]) {
      // addColumn fails only when the block cannot address more, and then the whole conversion
      // answers nullopt.
      return std::nullopt;
    }
    repeated[c] = std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(c), ids[c]) !=
                  ids.begin() + static_cast<std::ptrdiff_t>(c);
  }
  for (std::size_t r = 0; r < rowTotal; ++r) {
    // A row is started even when all of its cells are dropped, so the list keeps rowCount rows and
    // some rows may be empty.
    rows.startRow();
    const char* const* cells = table + (r + 1) * columns;
    for (std::size_t c = 0; c < columns; ++c) {
      if (!ids[c] || cells[c] == nullptr) {
        continue;
      }
      const std::string_view cell(cells[c]);
      if (!platform::isValidUtf8(cell)) {
        continue;
      }
      const bool stored =
          repeated[c] ? rows.setCell(*ids[c], cell) : rows.appendCell(*ids[c], cell);
      if (!stored) {
        return std::nullopt;
      }
    }
  }
  return rows;
}

// Closes a handle for good: a connection that still has statements becomes a
// zombie that SQLite frees once they are finalized.
void closeForGood(sqlite3* db) {
  if (sqlite3_close(db) != SQLITE_OK) {
    sqlite3_close_v2(db);
  }
}

// sqlite3_open can create the file but not missing folders, hence create_directories first. Its
// error is not looked at; the answer of open decides.
bool openSettingsDataBase(SqlDataBase& base) {
  const std::filesystem::path path = SqlDataBase::settingsDataBasePath();
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  return base.open(path.string());
}

}  // namespace

SqlDataBase::~SqlDataBase() {
  if (db_ != nullptr) {
    closeForGood(db_);
  }
}

// Afterwards isOpen is false, execSql and insertRow answer false, and get_table answers an empty
// list.
void SqlDataBase::forgetConnection() {
  closeForGood(db_);
  db_ = nullptr;
}

// Opening again on a wrapper that holds a connection replaces that connection.
bool SqlDataBase::open(const std::string& path) {
  if (db_ != nullptr) {
    forgetConnection();
  }
  // A path with a NUL byte would name a different file than the caller meant.
  if (path.find('\0') != std::string::npos) {
    return false;
  }
  sqlite3* handle = nullptr;
  // SQLite usually hands back a handle even when opening fails, and that handle must be closed to
  // free it.
  if (sqlite3_open(path.c_str(), &handle) != SQLITE_OK) {
    if (handle != nullptr) {
      sqlite3_close(handle);
    }
    return false;
  }
  db_ = handle;
  return true;
}

bool SqlDataBase::close() {
  if (db_ == nullptr) {
    return true;
  }
  // When SQLite refuses to close, db_ is kept so that the caller can retry; the destructor later
  // falls back to closeForGood.
  if (sqlite3_close(db_) != SQLITE_OK) {
    return false;
  }
  db_ = nullptr;
  return true;
}

bool SqlDataBase::execSql(const std::string& sql) {
  if (db_ == nullptr) {
    return false;
  }
  char* errorText = nullptr;
  // sqlite3_exec runs each statement of the text until the first failure. The error text is freed
  // at once, because only true or false is reported.
  const int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &errorText);
  sqlite3_free(errorText);
  if (result != SQLITE_OK) {
    forgetConnection();
    return false;
  }
  return true;
}

// The caller can tell three outcomes apart: rows; an empty list (no connection, a failing query,
// or a result too large to hold); and nullopt (no rows).
std::optional<SqlDataBase::Rows> SqlDataBase::get_table(const std::string& sql) {
  if (db_ == nullptr) {
    return Rows{};
  }
  char** table = nullptr;
  int rowCount = 0;
  int columnCount = 0;
  char* errorText = nullptr;
  const int result =
      sqlite3_get_table(db_, sql.c_str(), &table, &rowCount, &columnCount, &errorText);
  sqlite3_free(errorText);
  if (result != SQLITE_OK) {
    sqlite3_free_table(table);
    return Rows{};
  }
  if (rowCount == 0) {
    sqlite3_free_table(table);
    forgetConnection();
    return std::nullopt;
  }

  // The table can be freed right after this, because convertTable copies every text into the
  // list's own block.
  std::optional<Rows> rows = convertTable(table, rowCount, columnCount);
  sqlite3_free_table(table);
  if (!rows) {
    return Rows{};  // too large to hold: as a failing query
  }
  return rows;
}

std::int64_t SqlDataBase::getLast_insert_rowid() const {
  return db_ == nullptr ? 0 : sqlite3_last_insert_rowid(db_);
}

bool SqlDataBase::insertRow(const std::string& table, const std::vector<std::string>& columns,
                            const std::vector<nlohmann::json>& values) {
  if (db_ == nullptr) {
    return false;
  }
  // Table and column names are pasted in as text, and only the values are parameters, numbered 1
  // onward in column order. Columns {"name", "projectorCmd"} give "INSERT INTO systemSet (name,
  // projectorCmd) VALUES (?, ?)".
  std::string sql = "INSERT INTO " + table + " (";
  std::string placeholders;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql += (i == 0 ? "" : ", ") + columns[i];
    placeholders += i == 0 ? "?" : ", ?";
  }
  sql += ") VALUES (" + placeholders + ")";

  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    // Finalizing a null statement is a harmless no-op in SQLite.
    sqlite3_finalize(statement);
    return false;
  }
  bool bound = true;
  // Binding stops at the first failure, and the statement is then not stepped.
  for (std::size_t i = 0; i < values.size() && bound; ++i) {
    bound = bindValue(statement, static_cast<int>(i + 1), values[i]) == SQLITE_OK;
  }
  // SQLITE_DONE is what a finished insert answers. The statement is finalized on every path after
  // a successful prepare.
  const bool done = bound && sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_finalize(statement);
  return done;
}

std::string SqlDataBase::settingsDataBasePath() {
  return (platform::documentsDirectory() / kSettingsFileName).string();
}

void SqlDataBase::writeDataToDataBaseSuccessFailure(const nlohmann::json& data,
                                                    const SuccessCallback& success,
                                                    const FailureCallback& failure) {
  // Read through integerValue, so 2, "2", 2.7 and " +2" all pick the setType 2 branch, and true
  // picks 1.
  const long setType = integerValue(entryOf(data, "setType"));
  if (setType != 1 && setType != 2) {
    return;
  }
  SqlDataBase base;
  // If opening fails, base holds no connection, so insertRow answers false and failure is called.
  openSettingsDataBase(base);
  bool inserted = false;
  if (setType == 2) {
    inserted = base.insertRow(kSettingsTable, {"name", "projectorCmd"},
                              {entryOf(data, "name"), entryOf(data, "projectorCmd")});
  } else {
    // is_video is turned into an integer before binding, so a missing is_video stores 0, while the
    // other missing entries store NULL.
    inserted =
        base.insertRow(kSettingsTable, {"name", "computerIpaddress", "computerMac", "is_video"},
                       {entryOf(data, "name"), entryOf(data, "computerIpaddress"),
                        entryOf(data, "computerMac"), integerValue(entryOf(data, "is_video"))});
  }
  if (inserted) {
    // The callbacks are optional; an empty std::function is skipped.
    if (success) {
      success(nlohmann::json{{"success", "yes"}});
    }
  } else if (failure) {
    failure(Error{});
  }
}

void SqlDataBase::deleteSelectMessage(long /*selectId*/) {}

void SqlDataBase::getDataFromSQLDataThis_user_IDStartDataOverDataSuccessFailure(
    long /*sqlData*/, long /*thisUserId*/, long /*startData*/, long /*overData*/,
    const SuccessCallback& /*success*/, const FailureCallback& /*failure*/) {}

bool SqlDataBase::deleteDataBase() {
  return true;
}

bool SqlDataBase::creartDataBase() {
  SqlDataBase base;
  openSettingsDataBase(base);
  // A failing execSql drops the connection itself; close releases it after a success. The answer
  // is the create statement's result alone.
  const bool created = base.execSql(withTableName(kCreateSettingsTableFormat, kSettingsTable));
  base.close();
  return created;
}
