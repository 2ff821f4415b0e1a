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

struct TruePoint {
  const char* name;
  double latitude;
  double longitude;
};

TEST_F(CityDatabaseTest, CapitalsSitNearTheirTruePoints) {
  for (const TruePoint& p :
       {TruePoint{"北京", 39.904, 116.407}, TruePoint{"拉萨", 29.652, 91.172}}) {
    const auto rows =
        db.rows(std::string("SELECT latitude, longitude FROM city WHERE name = '") + p.name + "'");
    ASSERT_EQ(rows.size(), 1u) << p.name;
    EXPECT_NEAR(std::strtod(rows[0][0].c_str(), nullptr), p.latitude, 0.5) << p.name;
    EXPECT_NEAR(std::strtod(rows[0][1].c_str(), nullptr), p.longitude, 0.5) << p.name;
  }
}

}  // namespace
