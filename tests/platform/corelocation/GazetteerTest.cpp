#include "platform/corelocation/Gazetteer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/corelocation/CLLocation.h"
#include "platform/corelocation/PointIndex.h"

namespace {

// Two close places in Beijing, two 26 km apart in Shanghai, one alone in Lhasa, and
// lines that must be left out.
constexpr const char* fixture =
    "name\tlocality\tprovince\tlatitude\tlongitude\r\n"
    "东城区\t北京\t北京市\t39.92528\t116.40411\r\n"
    "朝阳区\t北京\t北京市\t39.91812\t116.43242\n"
    "黄浦区\t上海\t上海市\t31.23\t121.47\n"
    "嘉定区\t上海\t上海市\t31.38864\t121.26305\n"
    "拉萨市\t拉萨\t西藏自治区\t29.65\t91.1\n"
    "\t无名\t某省\t30\t100\n"
    "坏坐标\t某市\t某省\tabc\t100\n"
    "超界\t某市\t某省\t91\t100\n"
    "缺列\t某市\t某省\t30\n";

struct Lookup {
  double latitude, longitude;
  const char* expected;  // null: no place
};

}  // namespace

TEST(GazetteerTest, ParsesPlacesAndLeavesOutBrokenLines) {
  const auto gazetteer = platform::Gazetteer::parse(fixture);
  ASSERT_EQ(gazetteer.places().size(), 5u);
  const auto& first = gazetteer.places()[0];
  EXPECT_EQ(first.name, "东城区");
  EXPECT_EQ(first.locality, "北京");
  EXPECT_EQ(first.province, "北京市");
  EXPECT_EQ(first.coordinate.latitude, 39.92528);
  EXPECT_EQ(first.coordinate.longitude, 116.40411);
}

TEST(GazetteerTest, NearestPlaceWithinItsReachNamesThePoint) {
  const auto gazetteer = platform::Gazetteer::parse(fixture);
  const Lookup lookups[] = {
      {39.93, 116.40, "东城区"},
      {39.92, 116.44, "朝阳区"},
      {31.22, 121.46, "黄浦区"},
      // A place reaches 2.5 times as far as its nearest neighbour (here 26 km
      // away): 27 km east of it is still its, 80 km east is sea.
      {31.23, 121.75, "黄浦区"},
      {31.23, 122.3, nullptr},
      // A place alone reaches far.
      {31.5, 93.5, "拉萨市"},
      {20.0, 130.0, nullptr},
  };
  for (const auto& lookup : lookups) {
    SCOPED_TRACE(::testing::Message() << lookup.latitude << ", " << lookup.longitude);
    const auto* place =
        gazetteer.placeAt(CLLocationCoordinate2DMake(lookup.latitude, lookup.longitude));
    if (lookup.expected) {
      ASSERT_NE(place, nullptr);
      EXPECT_EQ(place->name, lookup.expected);
    } else {
      EXPECT_EQ(place, nullptr);
    }
  }
}

TEST(GazetteerTest, ReachFollowsTheNeighbourDistanceWithinLimits) {
  const auto gazetteer = platform::Gazetteer::parse(fixture);
  const auto& places = gazetteer.places();
  const double shanghaiNeighbours =
      platform::greatCircleDistance(places[2].coordinate, places[3].coordinate);
  EXPECT_NEAR(places[2].reach, platform::Gazetteer::kReachPerNeighbourDistance * shanghaiNeighbours,
              0.01);
  EXPECT_EQ(places[0].reach, platform::Gazetteer::kMinimumReach);
  EXPECT_EQ(places[4].reach, platform::Gazetteer::kMaximumReach);
}

// Kathmandu and Lhasa: a place abroad marks where China ends, and names nothing.
constexpr const char* borderFixture =
    "name\tlocality\tprovince\tlatitude\tlongitude\tcountry\n"
    "聂拉木县\t日喀则\t西藏自治区\t28.16\t85.98\tCN\n"
    "拉萨市\t拉萨\t西藏自治区\t29.65\t91.1\n"
    "Kathmandu\t\t\t27.7172\t85.324\tNP\n";

TEST(GazetteerTest, PointNearerToAPlaceAbroadIsNoPlace) {
  const auto gazetteer = platform::Gazetteer::parse(borderFixture);
  ASSERT_EQ(gazetteer.places().size(), 3u);
  EXPECT_FALSE(gazetteer.places()[0].abroad);
  EXPECT_FALSE(gazetteer.places()[1].abroad);  // no country column: a place of China
  EXPECT_TRUE(gazetteer.places()[2].abroad);
  const Lookup lookups[] = {
      {27.7172, 85.324, nullptr},
      // Within Nyalam's reach but nearer to Kathmandu.
      {27.9, 85.5, nullptr},
      {28.1, 85.95, "聂拉木县"},
      // Beyond the border's witness, the reach of a place of China still ends.
      {29.5, 86.5, "聂拉木县"},
  };
  for (const auto& lookup : lookups) {
    SCOPED_TRACE(::testing::Message() << lookup.latitude << ", " << lookup.longitude);
    const auto* place =
        gazetteer.placeAt(CLLocationCoordinate2DMake(lookup.latitude, lookup.longitude));
    if (lookup.expected) {
      ASSERT_NE(place, nullptr);
      EXPECT_EQ(place->name, lookup.expected);
    } else {
      EXPECT_EQ(place, nullptr) << place->name;
    }
  }
}

// A town across the border says nothing about how far a place of China reaches.
TEST(GazetteerTest, PlacesAbroadLeaveTheReachOfChinasPlaces) {
  const auto gazetteer = platform::Gazetteer::parse(borderFixture);
  const auto alone = platform::Gazetteer::parse(
      "name\tlocality\tprovince\tlatitude\tlongitude\n"
      "聂拉木县\t日喀则\t西藏自治区\t28.16\t85.98\n"
      "拉萨市\t拉萨\t西藏自治区\t29.65\t91.1\n");
  EXPECT_EQ(gazetteer.places()[0].reach, alone.places()[0].reach);
  EXPECT_EQ(gazetteer.places()[0].reach, platform::Gazetteer::kMaximumReach);
}

TEST(PointIndexTest, FindsWhatAFullScanFinds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> latitude(15.0, 55.0), longitude(72.0, 136.0);
  std::vector<CLLocationCoordinate2D> points(2000);
  for (auto& point : points) {
    point = CLLocationCoordinate2DMake(latitude(random), longitude(random));
  }
  const platform::PointIndex index(points);
  constexpr double maxDistance = 150'000.0, minDistance = 1'000.0;
  for (std::size_t query = 0; query < 500; ++query) {
    const auto at =
        query % 2 ? CLLocationCoordinate2DMake(latitude(random), longitude(random)) : points[query];
    std::optional<std::size_t> expected;
    double best = maxDistance;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double distance = platform::greatCircleDistance(at, points[i]);
      if (distance >= minDistance && distance <= best) {
        if (!expected || distance < best) {
          expected = i;
        }
        best = distance;
      }
    }
    const auto hit = index.nearest(at, maxDistance, minDistance);
    ASSERT_EQ(hit.has_value(), expected.has_value()) << query;
    if (hit) {
      EXPECT_EQ(hit->index, *expected) << query;
      EXPECT_NEAR(hit->distance, best, 0.01) << query;
    }
  }
}
