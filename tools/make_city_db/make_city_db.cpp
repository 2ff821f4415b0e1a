// Builds the city database and the reverse geocoder's gazetteer from resources/cities.sql.
//
//   make_city_db <cities.sql> <vorlund_cities.db> <gazetteer.tsv>
//
// Both outputs are written to a temporary file first and then renamed into place, so a
// failed or interrupted build never leaves a half-written file where the app looks.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The geocoder's places: every county with a point of its own, every city at its own
// point (its seat), named by their full names, and the further places of Hong Kong, Macau
// and Taiwan that no district took; then the places abroad that bound China,
// named in their own language and marked by their country's code. A Chinese place's
// country is CN, for Hong Kong, Macau and Taiwan too: the division data counts them among
// China's provinces.
constexpr const char* kGazetteerQuery = R"sql(
SELECT name, locality, province, latitude, longitude, country FROM (
  SELECT name, city AS locality, province, latitude, longitude, 'CN' AS country FROM county
   WHERE point_from_parent = 0 AND latitude IS NOT NULL AND longitude IS NOT NULL
  UNION ALL
  SELECT full_name, name, province, latitude, longitude, 'CN' FROM city
   WHERE latitude IS NOT NULL AND longitude IS NOT NULL
  UNION ALL
  SELECT name, city, province, latitude, longitude, 'CN' FROM place
  UNION ALL
  SELECT name, '', '', latitude, longitude, country FROM abroad)
ORDER BY country <> 'CN', province, locality, name
)sql";

constexpr const char* kGazetteerHeader = "name\tlocality\tprovince\tlatitude\tlongitude\tcountry\n";
constexpr int kGazetteerColumns = 6;

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool fail(const std::string& message) {
  std::cerr << "make_city_db: " << message << '\n';
  return false;
}

fs::path temporaryFor(const fs::path& target) {
  fs::path temp = target;
  temp += ".tmp";
  return temp;
}

bool moveIntoPlace(const fs::path& temp, const fs::path& target) {
  std::error_code error;
  fs::rename(temp, target, error);
  if (error)
    return fail("cannot rename " + temp.string() + ": " + error.message());
  return true;
}

Database openFresh(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) {
    fail("cannot create " + path.string() + ": " + sqlite3_errstr(rc));
    return nullptr;
  }
  return db;
}

bool runScript(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
    return true;
  const std::string message = error ? error : "unknown error";
  sqlite3_free(error);
  return fail("cities.sql: " + message);
}

bool buildDatabase(const std::string& sql, const fs::path& target) {
  const fs::path temp = temporaryFor(target);
  bool built = false;
  {
    Database db = openFresh(temp);
    built = db && runScript(db.get(), sql);
  }
  if (built)
    return moveIntoPlace(temp, target);
  std::error_code ignored;
  fs::remove(temp, ignored);
  return false;
}

std::string cellText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

bool isMalformed(const std::string& field) {
  return field.find_first_of("\t\r\n") != std::string::npos;
}

// One gazetteer line; false when a field would break the tab-separated form or one that
// must be filled is empty. Places abroad have no locality or province of China.
bool appendLine(sqlite3_stmt* statement, std::string& out) {
  std::string fields[kGazetteerColumns];
  for (int column = 0; column < kGazetteerColumns; ++column)
    fields[column] = cellText(statement, column);
  const bool abroad = fields[5] != "CN";
  std::string line;
  for (int column = 0; column < kGazetteerColumns; ++column) {
    const std::string& field = fields[column];
    const bool mayBeEmpty = abroad && (column == 1 || column == 2);
    if (isMalformed(field) || (field.empty() && !mayBeEmpty))
      return false;
    line += field;
    line += column + 1 < kGazetteerColumns ? '\t' : '\n';
  }
  out += line;
  return true;
}

std::optional<std::string> gazetteerText(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, kGazetteerQuery, -1, &raw, nullptr) != SQLITE_OK) {
    fail(std::string("gazetteer query: ") + sqlite3_errmsg(db));
    return std::nullopt;
  }
  Statement statement(raw);
  std::string text = kGazetteerHeader;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    if (!appendLine(statement.get(), text)) {
      fail("gazetteer row with an empty or malformed field");
      return std::nullopt;
    }
  }
  if (rc != SQLITE_DONE) {
    fail(std::string("gazetteer query: ") + sqlite3_errmsg(db));
    return std::nullopt;
  }
  return text;
}

bool writeFile(const fs::path& target, const std::string& text) {
  const fs::path temp = temporaryFor(target);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
      return fail("cannot write " + temp.string());
  }
  return moveIntoPlace(temp, target);
}

bool buildGazetteer(const fs::path& database, const fs::path& target) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(database.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK)
    return fail("cannot open " + database.string());
  const std::optional<std::string> text = gazetteerText(db.get());
  return text && writeFile(target, *text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_city_db <cities.sql> <vorlund_cities.db> <gazetteer.tsv>\n";
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path database = argv[2];
  const fs::path gazetteer = argv[3];
  const std::optional<std::string> sql = readFile(source);
  if (!sql) {
    fail("cannot read " + source.string());
    return 1;
  }
  if (!buildDatabase(*sql, database))
    return 1;
  return buildGazetteer(database, gazetteer) ? 0 : 1;
}
