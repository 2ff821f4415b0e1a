/*
 * Runs the make-city-db tool as a child process on a small SQL source in a fresh temporary folder
 * and checks what it writes: the database and the gazetteer text, and that a source that fails to
 * load leaves the previous run's outputs untouched. Each run writes its source to cities.sql and
 * uses the same output names, so a second run in one folder replaces the first run's outputs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "SqliteReader.h"
#include "TempDir.h"

namespace {

// The smallest source of the same shape as cities.sql: a city with a county that has its
// own point and one that borrows the city's, a city without counties, a further place of
// a city and a place abroad.
constexpr const char* kSource = R"sql(
CREATE TABLE city (name TEXT NOT NULL UNIQUE, zangwen TEXT, pinyin TEXT NOT NULL, zangpy TEXT,
  latitude REAL, longitude REAL, code TEXT, full_name TEXT NOT NULL, province TEXT NOT NULL,
  point_source TEXT);
CREATE TABLE county (code TEXT UNIQUE, name TEXT NOT NULL, pinyin TEXT NOT NULL,
  city TEXT NOT NULL, province TEXT NOT NULL, latitude REAL, longitude REAL,
  point_from_parent INTEGER NOT NULL);
CREATE TABLE place (name TEXT NOT NULL, city TEXT NOT NULL, province TEXT NOT NULL,
  latitude REAL NOT NULL, longitude REAL NOT NULL);
CREATE TABLE abroad (name TEXT NOT NULL, country TEXT NOT NULL, latitude REAL NOT NULL,
  longitude REAL NOT NULL);
INSERT INTO city VALUES('甲','','jia',NULL,30.5,110.25,'0101','甲市','某省','name');
INSERT INTO city VALUES('乙','','yi',NULL,31,111,'0102','乙市','某省','name');
INSERT INTO county VALUES('010101','子区','ziqu','甲','某省',30.75,110.5,0);
INSERT INTO county VALUES('010102','丑县','chouxian','甲','某省',30.5,110.25,1);
INSERT INTO place VALUES('寅镇','乙','某省',31.25,111.5);
INSERT INTO abroad VALUES('Elsewhere','XX',29,109);
)sql";

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Paths are quoted for the shell and the tool's error output is discarded; the result is
// std::system's status, which is zero when the tool exits with success.
int runTool(const TempDir& dir, const std::string& source) {
  std::ofstream(dir / "cities.sql") << source;
  const std::string command = std::string("'") + MAKE_CITY_DB_PATH + "' '" +
                              (dir / "cities.sql").string() + "' '" + (dir / "out.db").string() +
                              "' '" + (dir / "gazetteer.tsv").string() + "' 2>/dev/null";
  return std::system(command.c_str());
}

TEST(MakeCityDbTest, WritesTheDatabaseAndEveryPlaceWithAPointOfItsOwn) {
  TempDir dir;
  ASSERT_EQ(runTool(dir, kSource), 0);
  // The database keeps both counties; only the gazetteer leaves out the one whose point is
  // borrowed.
  EXPECT_EQ(SqliteReader(dir / "out.db").number("SELECT count(*) FROM county"), 2);
  // The borrowed county 丑县 has no row, while 子区 with its own point has one. Cities appear under
  // their full names, reals gain a decimal so that 31 becomes "31.0", and the place abroad has an
  // empty locality and province.
  EXPECT_EQ(readAll(dir / "gazetteer.tsv"),
            "name\tlocality\tprovince\tlatitude\tlongitude\tcountry\n"
            "乙市\t乙\t某省\t31.0\t111.0\tCN\n"
            "寅镇\t乙\t某省\t31.25\t111.5\tCN\n"
            "子区\t甲\t某省\t30.75\t110.5\tCN\n"
            "甲市\t甲\t某省\t30.5\t110.25\tCN\n"
            "Elsewhere\t\t\t29.0\t109.0\tXX\n");
}

TEST(MakeCityDbTest, BrokenSourceLeavesThePreviousOutputs) {
  TempDir dir;
  ASSERT_EQ(runTool(dir, kSource), 0);
  const std::string gazetteer = readAll(dir / "gazetteer.tsv");
  // The appended insert names a table that does not exist, so loading fails only at the very end
  // of an otherwise valid source.
  EXPECT_NE(runTool(dir, std::string(kSource) + "INSERT INTO nowhere VALUES(1);"), 0);
  EXPECT_EQ(SqliteReader(dir / "out.db").number("SELECT count(*) FROM city"), 2);
  EXPECT_EQ(readAll(dir / "gazetteer.tsv"), gazetteer);
  EXPECT_FALSE(std::filesystem::exists(dir / "out.db.tmp"));
}

}  // namespace
