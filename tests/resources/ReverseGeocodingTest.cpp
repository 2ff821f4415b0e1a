// The shipped gazetteer as a user meets it: standing somewhere and asking where that is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "SqliteReader.h"
#include "platform/corelocation/Gazetteer.h"

namespace {

const std::filesystem::path kGeocodingResources = CITY_RESOURCES_DIR;

class ReverseGeocodingTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    gazetteer = platform::Gazetteer::load(kGeocodingResources / "gazetteer.tsv");
  }
  static void TearDownTestSuite() { gazetteer.reset(); }

  // The city that names the point, or "" for none.
  static std::string cityAt(double latitude, double longitude) {
    const auto* place = gazetteer->placeAt(CLLocationCoordinate2DMake(latitude, longitude));
    return place ? place->locality : "";
  }

  void SetUp() override { ASSERT_TRUE(gazetteer) << "no gazetteer.tsv"; }

  static inline std::optional<platform::Gazetteer> gazetteer;
  SqliteReader db{kGeocodingResources / "vorlund_cities.db"};
};

TEST_F(ReverseGeocodingTest, EveryCityCentreAnswersItsOwnCity) {
  const auto cities =
      db.rows("SELECT name, latitude, longitude FROM city WHERE latitude IS NOT NULL");
  ASSERT_GT(cities.size(), 380u);
  for (const auto& city : cities) {
    EXPECT_EQ(cityAt(std::strtod(city[1].c_str(), nullptr), std::strtod(city[2].c_str(), nullptr)),
              city[0]);
  }
}

struct KnownPlace {
  const char* where;
  double latitude, longitude;  // public coordinates of the place
  const char* city;            // "" when no place of China names it
};

void expectCity(const std::string& found, const KnownPlace& place) {
  EXPECT_EQ(found, place.city) << place.where;
}

// Seats of prefectures whose names other places share, towns of thinly covered cities,
// Hong Kong's New Territories, Taiwan, islands, and places abroad or at sea.
const KnownPlace kKnownPlaces[] = {
    {"Kangding, seat of Garzê", 30.0500, 101.9640, "甘孜"},
    {"Barkam, seat of Ngawa", 31.9050, 102.2060, "阿坝"},
    {"Mengzi, seat of Honghe", 23.3960, 103.3740, "红河"},
    {"Simao, seat of Pu'er", 22.7870, 100.9770, "普洱"},
    {"Jiagedaqi, seat of Da Hinggan Ling", 50.4240, 124.1170, "大兴安岭"},
    {"Guangzhou", 23.1291, 113.2644, "广州"},
    {"Baoding", 38.8740, 115.4646, "保定"},
    {"Xiamen", 24.4798, 118.0894, "厦门"},
    {"Xiangtan", 27.8297, 112.9441, "湘潭"},
    {"Yulin, Shaanxi", 38.2852, 109.7341, "榆林"},
    {"Bengbu", 32.9169, 117.3893, "蚌埠"},
    {"Cangzhou", 38.3044, 116.8388, "沧州"},
    {"Yanji", 42.9048, 129.5139, "延边"},
    {"Xichang", 27.8943, 102.2644, "凉山"},
    {"Bao'an, Shenzhen", 22.5550, 113.8830, "深圳"},
    {"Zhuozhou", 39.4856, 115.9739, "保定"},
    {"Sanhe", 39.9827, 117.0786, "廊坊"},
    {"Yuen Long", 22.4445, 114.0222, "香港"},
    {"Sheung Shui", 22.5016, 114.1283, "香港"},
    {"Hong Kong airport", 22.3080, 113.9185, "香港"},
    {"Taipei", 25.0330, 121.5654, "台北"},
    {"Kaohsiung", 22.6273, 120.3014, "高雄"},
    {"Weizhou island", 21.0432, 109.1146, "北海"},
    {"Nansha", 22.8016, 113.5254, "广州"},
    {"Kathmandu", 27.7172, 85.3240, ""},
    {"Vladivostok", 43.1155, 131.8855, ""},
    {"Sinuiju", 40.1006, 124.3981, ""},
    {"Blagoveshchensk", 50.2907, 127.5272, ""},
    {"the middle of the Bohai Sea", 38.7, 119.9, ""},
    {"East China Sea", 30.0, 125.0, ""},
};

TEST_F(ReverseGeocodingTest, KnownPlacesAnswerTheirCity) {
  for (const auto& place : kKnownPlaces) {
    expectCity(cityAt(place.latitude, place.longitude), place);
  }
}

}  // namespace
