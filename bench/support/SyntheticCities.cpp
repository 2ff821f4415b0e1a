/*
 * Builds, once per program, a temporary SQLite city database for the benchmarks to load.
 * makeSyntheticFolder fills the table from a fixed seed using two random-text helpers,
 * SyntheticFolder deletes the folder in its destructor, and syntheticCityFolder keeps one in a
 * function-local static, so the first call builds it and program exit removes it.
 */
#include "SyntheticCities.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <random>
#include <string>
#include <system_error>

namespace {

const char* const kFileName = "vorlund_cities.db";

std::string randomSyllables(std::mt19937& random, int minLetters, int maxLetters) {
  static const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  std::uniform_int_distribution<int> length(minLetters, maxLetters);
  std::uniform_int_distribution<int> letter(0, 25);
  // The length is drawn first, then each letter; with 4 and 14 a pinyin has 4 to 14 letters.
  std::string text(static_cast<std::size_t>(length(random)), ' ');
  for (char& c : text) {
    c = letters[static_cast<std::size_t>(letter(random))];
  }
  return text;
}

std::string randomHanzi(std::mt19937& random) {
  std::uniform_int_distribution<int> count(2, 4);
  std::uniform_int_distribution<char32_t> code(0x4E00, 0x9FA5);
  std::string text;
  for (int i = count(random); i > 0; --i) {
    const char32_t c = code(random);
    // Each code point becomes three UTF-8 bytes, enough for the drawn range: 0x4E00 gives E4 B8
    // 80, so a name is 6 to 12 bytes.
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// A table shaped like the shipped one: 30,000 cities, one in ten with a
// Tibetan name, zangpy NULL, reals for the position.
std::filesystem::path makeSyntheticFolder() {
  std::string folderTemplate = (std::filesystem::temp_directory_path() / "city-bench-XXXXXX");
  const std::filesystem::path folder = mkdtemp(folderTemplate.data());
  sqlite3* db = nullptr;
  sqlite3_open((folder / kFileName).c_str(), &db);
  // This BEGIN is closed by the COMMIT after the loop, so all 30,000 inserts form one transaction.
  sqlite3_exec(db,
               "BEGIN; CREATE TABLE city (name TEXT, zangwen TEXT, pinyin TEXT, zangpy TEXT, "
               "latitude REAL, longitude REAL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO city VALUES (?, ?, ?, NULL, ?, ?)", -1, &insert, nullptr);
  std::mt19937 random(20230601);
  std::uniform_real_distribution<double> latitude(18.0, 53.5);
  std::uniform_real_distribution<double> longitude(73.5, 135.0);
  for (int i = 0; i < 30000; ++i) {
    const std::string name = randomHanzi(random);
    const std::string pinyin = randomSyllables(random, 4, 14);
    // TRANSIENT makes SQLite copy the text, since name and pinyin are destroyed after each pass;
    // the literal bound below outlives the statement, so STATIC suffices.
    sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (i % 10 == 0) {
      sqlite3_bind_text(insert, 2, "ལྷ་ས", -1, SQLITE_STATIC);
    } else {
      sqlite3_bind_null(insert, 2);
    }
    sqlite3_bind_text(insert, 3, pinyin.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 4, latitude(random));
    sqlite3_bind_double(insert, 5, longitude(random));
    sqlite3_step(insert);
    // Resetting lets the prepared statement run again; all five parameters are bound afresh each
    // pass.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return folder;
}

struct SyntheticFolder {
  SyntheticFolder() : path(makeSyntheticFolder()) {}
  ~SyntheticFolder() {
    // The error_code form keeps the destructor from throwing if removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& syntheticCityFolder() {
  static const SyntheticFolder folder;
  return folder.path;
}
