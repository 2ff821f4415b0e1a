/*
 * Loads the city database shipped with the build's resources and checks it as a whole. Every
 * record must have a name and pinyin, the count must lie between 370 and 400 and equal the table's
 * own row count, the load invariants must hold, and 北京 must have pinyin beijing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CityFixtures.h"
#include "ScopedMainBundle.h"
#include "city/CityLists.h"

namespace {

const std::filesystem::path kResources = WEATHER_BUILD_RESOURCES_DIR;

const ChooseCityModel* findByName(const CityLists& lists, const std::string& name) {
  for (const auto& section : lists.dataSource) {
    for (const auto& city : section) {
      if (city->name() == name) {
        return city.get();
      }
    }
  }
  return nullptr;
}

}  // namespace

TEST(ShippedCitiesTest, LoadsAboutFourHundredCitiesSortedAndGrouped) {
  ASSERT_TRUE(std::filesystem::is_regular_file(kResources / "vorlund_cities.db"));
  CityLists lists;
  {
    platform::ScopedMainBundle bundle({kResources});
    lists.initlizeDataSource();
  }

  std::size_t count = 0;
  for (const auto& section : lists.dataSource) {
    count += section.size();
    for (const auto& city : section) {
      EXPECT_TRUE(city->name() && !city->name()->empty());
      EXPECT_TRUE(city->pinyin() && !city->pinyin()->empty()) << city->name().value_or("");
    }
  }
  EXPECT_GE(count, 370u);
  EXPECT_LE(count, 400u);
  const auto rows =
      cityfixtures::selectRows(kResources / "vorlund_cities.db", "SELECT count(*) FROM city");
  ASSERT_EQ(rows.size(), 1u);
  // count(*) comes back as text, so the load must have dropped no row.
  EXPECT_EQ(rows[0][0], std::to_string(count));
  cityfixtures::expectLoadInvariants(lists, count);

  const ChooseCityModel* beijing = findByName(lists, "北京");
  ASSERT_NE(beijing, nullptr);
  EXPECT_EQ(beijing->pinyin(), "beijing");
}
