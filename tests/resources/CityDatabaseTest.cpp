#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "SqliteReader.h"

namespace {

const std::filesystem::path kDatabase =
    std::filesystem::path(CITY_RESOURCES_DIR) / "vorlund_cities.db";

class CityDatabaseTest : public testing::Test {
 protected:
  SqliteReader db{kDatabase};
};

TEST_F(CityDatabaseTest, CityRowsAreCompleteAndUnique) {
  const long long cities = db.number("SELECT count(*) FROM city");
  EXPECT_GE(cities, 360);
  EXPECT_LE(cities, 400);
  EXPECT_EQ(db.number("SELECT count(DISTINCT name) FROM city"), cities);
  EXPECT_EQ(db.number("SELECT count(*) FROM city WHERE coalesce(name, '') = '' "
                      "OR coalesce(pinyin, '') = '' OR pinyin GLOB '*[^a-z]*'"),
            0);
  EXPECT_EQ(db.number("SELECT count(*) FROM county WHERE coalesce(name, '') = '' "
                      "OR coalesce(pinyin, '') = '' OR pinyin GLOB '*[^a-z]*'"),
            0);
  // Nothing is made up: no source gives the pinyin of a Tibetan name.
  EXPECT_EQ(db.number("SELECT count(*) FROM city WHERE zangpy IS NOT NULL"), 0);
}

struct Spelling {
  const char* table;
  const char* name;
  const char* pinyin;
};

// Short names by rule, and readings a plain pinyin converter gets wrong in place names.
const Spelling kSpellings[] = {
    {"city", "北京", "beijing"},
    {"city", "重庆", "chongqing"},
    {"city", "厦门", "xiamen"},
    {"city", "蚌埠", "bengbu"},
    {"city", "六安", "luan"},
    {"city", "丽水", "lishui"},
    {"city", "拉萨", "lasa"},
    {"city", "长治", "changzhi"},
    {"city", "喀什", "kashi"},
    {"city", "恩施", "enshi"},
    {"city", "阿坝", "aba"},
    {"city", "大兴安岭", "daxinganling"},
    {"city", "海南州", "hainanzhou"},
    {"city", "香港", "xianggang"},
    {"county", "于都县", "yuduxian"},
    {"county", "郫都区", "piduqu"},
    {"county", "曾都区", "zengduqu"},
    {"county", "什邡市", "shifangshi"},
    {"county", "乐清市", "yueqingshi"},
    {"county", "洪洞县", "hongtongxian"},
    {"county", "番禺区", "panyuqu"},
    {"county", "铅山县", "yanshanxian"},
    {"county", "长子县", "zhangzixian"},
    {"county", "大箐山县", "daqingshanxian"},
};

TEST_F(CityDatabaseTest, SpellsNamesAsPlacesAreRead) {
  for (const Spelling& s : kSpellings) {
    const auto rows =
        db.rows(std::string("SELECT pinyin FROM ") + s.table + " WHERE name = '" + s.name + "'");
    ASSERT_EQ(rows.size(), 1u) << s.name;
    EXPECT_EQ(rows[0][0], s.pinyin) << s.name;
  }
}

TEST_F(CityDatabaseTest, EveryCountyBelongsToACity) {
  EXPECT_GT(db.number("SELECT count(*) FROM county"), 2500);
  EXPECT_EQ(db.number("SELECT count(*) FROM county WHERE city NOT IN (SELECT name FROM city)"), 0);
  // A county without a point of its own carries exactly its city's.
  EXPECT_EQ(db.number("SELECT count(*) FROM county AS k JOIN city AS c ON c.name = k.city "
                      "WHERE k.point_from_parent = 1 AND (c.latitude IS NULL "
                      "OR k.latitude IS NOT c.latitude OR k.longitude IS NOT c.longitude)"),
            0);
}

TEST_F(CityDatabaseTest, PointsLieInChina) {
  for (const char* table : {"city", "county"}) {
    EXPECT_EQ(db.number(std::string("SELECT count(*) FROM ") + table +
                        " WHERE (latitude IS NULL) <> (longitude IS NULL) OR latitude < 3.8 "
                        "OR latitude > 53.6 OR longitude < 73.4 OR longitude > 135.1"),
              0)
        << table;
  }
  EXPECT_GT(db.number("SELECT count(*) FROM city WHERE latitude IS NOT NULL"), 300);
}

// A syllable mark follows its syllable directly; a space before it is a typing slip.
TEST_F(CityDatabaseTest, TibetanNamesHaveNoStraySpaces) {
  EXPECT_GT(db.number("SELECT count(*) FROM city WHERE zangwen IS NOT NULL"), 10);
  EXPECT_EQ(db.number("SELECT count(*) FROM city WHERE zangwen LIKE '% ་%' OR "
                      "zangwen LIKE '% །%' OR zangwen <> trim(zangwen)"),
            0);
}

struct Region {
  const char* province;
  long long cities;    // at least
  long long counties;  // at least
};

// Hong Kong and Macau with their districts; Taiwan's cities and counties with their
// districts and townships, none of which has a statistical code here.
TEST_F(CityDatabaseTest, HongKongMacauAndTaiwanHaveTheirCitiesAndDistricts) {
  for (const Region& r : {Region{"香港特别行政区", 1, 18}, Region{"澳门特别行政区", 1, 7},
                          Region{"台湾省", 20, 300}}) {
    const std::string where = std::string(" WHERE province = '") + r.province + "'";
    EXPECT_GE(db.number("SELECT count(*) FROM city" + where), r.cities) << r.province;
    EXPECT_GE(db.number("SELECT count(*) FROM county" + where), r.counties) << r.province;
    EXPECT_EQ(db.number("SELECT count(*) FROM county" + where + " AND code IS NOT NULL"), 0)
        << r.province;
  }
  EXPECT_EQ(db.number("SELECT count(*) FROM county WHERE code IS NULL AND province NOT IN "
                      "('香港特别行政区', '澳门特别行政区', '台湾省')"),
            0);
}

struct TruePoint {
  const char* name;
  double latitude;
  double longitude;
};

// Capitals, and seats that share their prefecture's name with another place: 甘孜县's
// town, 阿坝县's, 宁洱 (once 普洱), the GeoNames place 大兴安岭 on 塔河.
const TruePoint kSeats[] = {
    {"北京", 39.904, 116.407},     {"拉萨", 29.652, 91.172},  {"甘孜", 30.050, 101.964},
    {"阿坝", 31.905, 102.206},     {"红河", 23.369, 103.374}, {"普洱", 22.787, 100.977},
    {"大兴安岭", 50.424, 124.117}, {"台北", 25.033, 121.565},
};

TEST_F(CityDatabaseTest, CitiesSitAtTheirSeats) {
  for (const TruePoint& p : kSeats) {
    const auto rows =
        db.rows(std::string("SELECT latitude, longitude FROM city WHERE name = '") + p.name + "'");
    ASSERT_EQ(rows.size(), 1u) << p.name;
    EXPECT_NEAR(std::strtod(rows[0][0].c_str(), nullptr), p.latitude, 0.5) << p.name;
    EXPECT_NEAR(std::strtod(rows[0][1].c_str(), nullptr), p.longitude, 0.5) << p.name;
  }
}

}  // namespace
