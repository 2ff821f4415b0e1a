/*
 * Checks the shipped gazetteer.tsv against the city database it was built from: the header and
 * shape of every row, that counties borrowing their city's point stay out, that each city with
 * coordinates stands at its own point, and that the rows abroad match the abroad table. SetUp
 * reads the whole file afresh for each test and keeps the header apart from the rows, and each
 * fixture opens the database read-only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SqliteReader.h"

namespace {

const std::filesystem::path kResources = CITY_RESOURCES_DIR;

// getline drops a trailing empty field, so "a\t\tb" gives three fields but "a\tb\t" gives only
// two, and a row whose last column is empty fails the six-field check.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t'))
    fields.push_back(field);
  return fields;
}

// strtod stops at the first character it cannot read, so the text is a number only when parsing
// reached its end: "30.5" passes and "30.5N" does not, and the empty check rejects empty text.
bool isNumber(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

class GazetteerTest : public testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(kResources / "gazetteer.tsv");
    ASSERT_TRUE(in) << "no gazetteer.tsv";
    std::getline(in, header);
    for (std::string line; std::getline(in, line);)
      places.push_back(splitTabs(line));
  }

  std::string header;
  std::vector<std::vector<std::string>> places;
  SqliteReader db{kResources / "vorlund_cities.db"};
};

TEST_F(GazetteerTest, HasOneWellFormedLinePerPlace) {
  EXPECT_EQ(header, "name\tlocality\tprovince\tlatitude\tlongitude\tcountry");
  EXPECT_GT(places.size(), 2500u);
  for (const auto& place : places) {
    ASSERT_EQ(place.size(), 6u);
    const bool abroad = place[5] != "CN";
    EXPECT_FALSE(place[0].empty() || place[5].empty());
    // Only a place abroad lacks a city and province of China.
    EXPECT_EQ(place[1].empty() || place[2].empty(), abroad) << place[0];
    EXPECT_TRUE(isNumber(place[3]) && isNumber(place[4])) << place[0];
  }
}

// Keyed by name and locality, so a county that shares its name with a place in another city is not
// taken for a borrowed one.
TEST_F(GazetteerTest, ListsOnlyPlacesWithTheirOwnPoint) {
  std::set<std::pair<std::string, std::string>> listed;
  for (const auto& place : places)
    listed.emplace(place[0], place[1]);
  const auto borrowed = db.rows("SELECT name, city FROM county WHERE point_from_parent = 1");
  ASSERT_FALSE(borrowed.empty());
  for (const auto& county : borrowed) {
    EXPECT_EQ(listed.count({county[0], county[1]}), 0u) << county[0];
  }
}

// Every city stands in the gazetteer at its own point, beside its counties, so that its
// centre is named after it even where a county's point lies close by.
TEST_F(GazetteerTest, ListsEveryCityAtItsOwnPoint) {
  // Cells compare as text, so the gazetteer must spell each value as SQLite prints it: a latitude
  // of 31 must stand as "31.0".
  std::set<std::vector<std::string>> listed;
  for (const auto& place : places)
    listed.insert({place[0], place[1], place[3], place[4]});
  const auto cities =
      db.rows("SELECT full_name, name, latitude, longitude FROM city WHERE latitude IS NOT NULL");
  EXPECT_GT(cities.size(), 380u);
  for (const auto& city : cities) {
    const std::vector<std::string> row{city[0], city[1], city[2], city[3]};
    EXPECT_EQ(listed.count(row), 1u) << city[1];
  }
}

TEST_F(GazetteerTest, PlacesAbroadComeFromTheSourceTable) {
  const long long abroad = db.number("SELECT count(*) FROM abroad");
  EXPECT_GT(abroad, 100);
  EXPECT_EQ(std::count_if(places.begin(), places.end(),
                          [](const auto& place) { return place[5] != "CN"; }),
            abroad);
  // number answers -1 when a query fails, which fails this check and the one above instead of
  // passing them.
  EXPECT_EQ(db.number("SELECT count(*) FROM abroad WHERE country IN ('CN', 'HK', 'MO', 'TW')"), 0);
}

}  // namespace
