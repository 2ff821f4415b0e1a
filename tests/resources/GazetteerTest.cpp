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

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t'))
    fields.push_back(field);
  return fields;
}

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
  EXPECT_EQ(header, "name\tlocality\tprovince\tlatitude\tlongitude");
  EXPECT_GT(places.size(), 1500u);
  for (const auto& place : places) {
    ASSERT_EQ(place.size(), 5u);
    EXPECT_FALSE(place[0].empty() || place[1].empty() || place[2].empty());
    EXPECT_TRUE(isNumber(place[3]) && isNumber(place[4])) << place[0];
  }
}

TEST_F(GazetteerTest, ListsOnlyPlacesWithTheirOwnPoint) {
  std::set<std::pair<std::string, std::string>> listed;
  for (const auto& place : places)
    listed.emplace(place[0], place[1]);
  const auto borrowed = db.rows("SELECT name, city FROM county WHERE point_from_parent = 1");
  ASSERT_FALSE(borrowed.empty());
  for (const auto& county : borrowed) {
    EXPECT_EQ(listed.count({county[0], county[1]}), 0u) << county[0];
  }
  // Cities without counties are places of their own.
  for (const char* city : {"东莞市", "中山市", "儋州市", "嘉峪关市"}) {
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const auto& entry) {
      return entry.first == city;
    })) << city;
  }
}

TEST_F(GazetteerTest, LocatesEveryCityThatHasAPoint) {
  std::set<std::string> localities;
  for (const auto& place : places)
    localities.insert(place[1]);
  for (const auto& city : db.rows("SELECT name FROM city WHERE latitude IS NOT NULL")) {
    EXPECT_EQ(localities.count(city[0]), 1u) << city[0];
  }
}

}  // namespace
