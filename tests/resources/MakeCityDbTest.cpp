#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "SqliteReader.h"
#include "TempDir.h"

namespace {

// The smallest source of the same shape as cities.sql: a city with a county that has its
// own point and one that borrows the city's, and a city without counties.
constexpr const char* kSource = R"sql(
CREATE TABLE city (name TEXT NOT NULL UNIQUE, zangwen TEXT, pinyin TEXT NOT NULL, zangpy TEXT,
  latitude REAL, longitude REAL, code TEXT, full_name TEXT NOT NULL, province TEXT NOT NULL,
  point_source TEXT);
CREATE TABLE county (code TEXT NOT NULL UNIQUE, name TEXT NOT NULL, pinyin TEXT NOT NULL,
  city TEXT NOT NULL, province TEXT NOT NULL, latitude REAL, longitude REAL,
  point_from_parent INTEGER NOT NULL);
INSERT INTO city VALUES('甲','','jia',NULL,30.5,110.25,'0101','甲市','某省','name');
INSERT INTO city VALUES('乙','','yi',NULL,31,111,'0102','乙市','某省','name');
INSERT INTO county VALUES('010101','子区','ziqu','甲','某省',30.75,110.5,0);
INSERT INTO county VALUES('010102','丑县','chouxian','甲','某省',30.5,110.25,1);
)sql";

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int runTool(const TempDir& dir, const std::string& source) {
  std::ofstream(dir / "cities.sql") << source;
  const std::string command = std::string("'") + MAKE_CITY_DB_PATH + "' '" +
                              (dir / "cities.sql").string() + "' '" + (dir / "out.db").string() +
                              "' '" + (dir / "gazetteer.tsv").string() + "' 2>/dev/null";
  return std::system(command.c_str());
}

TEST(MakeCityDbTest, WritesTheDatabaseAndThePlacesWithTheirOwnPoint) {
  TempDir dir;
  ASSERT_EQ(runTool(dir, kSource), 0);
  EXPECT_EQ(SqliteReader(dir / "out.db").number("SELECT count(*) FROM county"), 2);
  EXPECT_EQ(readAll(dir / "gazetteer.tsv"),
            "name\tlocality\tprovince\tlatitude\tlongitude\n"
            "乙市\t乙\t某省\t31.0\t111.0\n"
            "子区\t甲\t某省\t30.75\t110.5\n");
}

TEST(MakeCityDbTest, BrokenSourceLeavesThePreviousOutputs) {
  TempDir dir;
  ASSERT_EQ(runTool(dir, kSource), 0);
  const std::string gazetteer = readAll(dir / "gazetteer.tsv");
  EXPECT_NE(runTool(dir, std::string(kSource) + "INSERT INTO nowhere VALUES(1);"), 0);
  EXPECT_EQ(SqliteReader(dir / "out.db").number("SELECT count(*) FROM city"), 2);
  EXPECT_EQ(readAll(dir / "gazetteer.tsv"), gazetteer);
  EXPECT_FALSE(std::filesystem::exists(dir / "out.db.tmp"));
}

}  // namespace
