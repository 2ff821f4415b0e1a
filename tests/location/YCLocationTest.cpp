/*
 * Tests the coordinate conversions and the location wrappers built on them. Earth-to-Mars is
 * checked against printed values, including the step where x crosses a whole number and the edges
 * of the bounds. The Baidu pair is checked at a round trip and at the origin. Chosen points are
 * pinned to the exact bits. NaN must spread to both fields. A long double textbook version must
 * agree over a grid that covers the converted area. The two series are checked directly. The
 * CLLocation wrappers must copy every field but the coordinate, and locationEarthFromMars must
 * give no location.
 */
#include "location/YCLocation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Half a unit of the tenth decimal, plus room for the printed rounding.
constexpr double tenDecimals = 0.5e-10 + 1e-15;

// An input coordinate and its expected result, as printed to ten decimals.
struct Example {
  double latitude, longitude;
  double expectedLatitude, expectedLongitude;
};

// The conversion is passed as a plain function pointer, so one check serves every direction. Each
// field is allowed half a unit of the tenth decimal.
void expectConverts(CLLocationCoordinate2D (*convert)(CLLocationCoordinate2D),
                    const Example& example) {
  SCOPED_TRACE(::testing::Message() << "(" << example.latitude << ", " << example.longitude << ")");
  const auto result = convert(CLLocationCoordinate2DMake(example.latitude, example.longitude));
  EXPECT_NEAR(result.latitude, example.expectedLatitude, tenDecimals);
  EXPECT_NEAR(result.longitude, example.expectedLongitude, tenDecimals);
}

// A conversion's result pinned to the last bit.
struct Pinned {
  // Input coordinate. The two bit fields hold the exact double patterns the result must have.
  double latitude, longitude;
  std::uint64_t latitudeBits, longitudeBits;
};

// %.17g gives enough digits to round-trip any double, so a failure message shows exactly which
// value came out.
std::string exactly(double value) {
  char text[32];
  // 32 bytes fits the longest %.17g output, for example "-1.2345678901234567e-308" at 24
  // characters.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

void expectBits(double actual, std::uint64_t expectedBits, const char* what) {
  // Comparing the bit patterns catches a difference of one ulp that a value comparison with any
  // tolerance would hide.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), expectedBits)
      << what << " is " << exactly(actual) << ", not "
      << exactly(std::bit_cast<double>(expectedBits));
}

void expectPinned(CLLocationCoordinate2D (*convert)(CLLocationCoordinate2D), const Pinned& pinned) {
  SCOPED_TRACE(::testing::Message()
               << "(" << exactly(pinned.latitude) << ", " << exactly(pinned.longitude) << ")");
  const auto result = convert(CLLocationCoordinate2DMake(pinned.latitude, pinned.longitude));
  expectBits(result.latitude, pinned.latitudeBits, "latitude");
  expectBits(result.longitude, pinned.longitudeBits, "longitude");
}

// A textbook version of the same conversions in long double, written as the
// formulas are usually printed (no care for the order of operations).
constexpr long double pi = 3.14159265358979323846264338327950288L;

// The root is of the whole part of |x|. For example, x = 0.5 gives trunc 0, so that term adds
// nothing.
long double textbookLatitudeSeries(long double x, long double y) {
  long double r = -100.0L + 2.0L * x + 3.0L * y + 0.2L * y * y + 0.1L * x * y +
                  0.2L * std::sqrt(std::trunc(std::fabs(x)));
  r += (20.0L * std::sin(6.0L * x * pi) + 20.0L * std::sin(2.0L * x * pi)) * 2.0L / 3.0L;
  r += (20.0L * std::sin(y * pi) + 40.0L * std::sin(y / 3.0L * pi)) * 2.0L / 3.0L;
  r += (160.0L * std::sin(y / 12.0L * pi) + 320.0L * std::sin(y * pi / 30.0L)) * 2.0L / 3.0L;
  return r;
}

long double textbookLongitudeSeries(long double x, long double y) {
  long double r = 300.0L + x + 2.0L * y + 0.1L * x * x + 0.1L * x * y +
                  0.1L * std::sqrt(std::trunc(std::fabs(x)));
  r += (20.0L * std::sin(6.0L * x * pi) + 20.0L * std::sin(2.0L * x * pi)) * 2.0L / 3.0L;
  r += (20.0L * std::sin(x * pi) + 40.0L * std::sin(x / 3.0L * pi)) * 2.0L / 3.0L;
  r += (150.0L * std::sin(x / 12.0L * pi) + 300.0L * std::sin(x / 30.0L * pi)) * 2.0L / 3.0L;
  return r;
}

// Everything is computed in long double and rounded to double once at the end. So it can differ
// from the library only by about the library's own rounding.
CLLocationCoordinate2D textbookMarsFromEarth(long double lat, long double lon) {
  constexpr long double a = 6378245.0L;
  constexpr long double ee = 0.00669342162296594323L;
  const long double x = lon - 105.0L;
  const long double y = lat - 35.0L;
  // The latitude is turned into radians for the sine and cosine below.
  const long double radLat = lat / 180.0L * pi;
  long double magic = std::sin(radLat);
  magic = 1.0L - ee * magic * magic;
  const long double sqrtMagic = std::sqrt(magic);
  const long double dLat =
      (textbookLatitudeSeries(x, y) * 180.0L) / ((a * (1.0L - ee)) / (magic * sqrtMagic) * pi);
  const long double dLon =
      (textbookLongitudeSeries(x, y) * 180.0L) / (a / sqrtMagic * std::cos(radLat) * pi);
  return {static_cast<double>(lat + dLat), static_cast<double>(lon + dLon)};
}

constexpr long double baiduFactor = pi * 3000.0L / 180.0L;

CLLocationCoordinate2D textbookBaiduFromMars(long double lat, long double lon) {
  // The small corrections are applied in polar form, and the offsets are added after turning back.
  // The inverse below first subtracts the offsets.
  const long double z = std::sqrt(lon * lon + lat * lat) + 0.00002L * std::sin(lat * baiduFactor);
  const long double theta = std::atan2(lat, lon) + 0.000003L * std::cos(lon * baiduFactor);
  return {static_cast<double>(z * std::sin(theta) + 0.006L),
          static_cast<double>(z * std::cos(theta) + 0.0065L)};
}

// This only undoes the forward step approximately. The corrections are subtracted using the
// shifted point, not the original.
CLLocationCoordinate2D textbookMarsFromBaidu(long double lat, long double lon) {
  const long double x = lon - 0.0065L;
  const long double y = lat - 0.006L;
  const long double z = std::sqrt(x * x + y * y) - 0.00002L * std::sin(y * baiduFactor);
  const long double theta = std::atan2(y, x) - 0.000003L * std::cos(x * baiduFactor);
  return {static_cast<double>(z * std::sin(theta)), static_cast<double>(z * std::cos(theta))};
}

// Calls `check` for a grid of points over the converted area, bounds included.
template <typename Check>
void forEachGridPoint(Check check) {
  // 181 by 223 gives 40363 points. Because row / (rows - 1) reaches 1, the last row and column
  // fall exactly on the upper bounds.
  constexpr int rows = 181;
  constexpr int columns = 223;
  for (int row = 0; row < rows; ++row) {
    const double lat = 0.8293 + (55.8271 - 0.8293) * row / (rows - 1);
    for (int column = 0; column < columns; ++column) {
      check(lat, 72.004 + (137.8347 - 72.004) * column / (columns - 1));
    }
  }
}

// The bound is inclusive: a difference equal to the tolerance still counts as the same.
bool sameCoordinate(CLLocationCoordinate2D a, CLLocationCoordinate2D b, double tolerance) {
  return std::fabs(a.latitude - b.latitude) <= tolerance &&
         std::fabs(a.longitude - b.longitude) <= tolerance;
}

}  // namespace

// Points from Paris and Sydney, and those just past a bound, must come back exactly as given.
TEST(YCLocationTest, EarthToMarsGivesTheKnownResults) {
  const Example examples[] = {
      {39.908823, 116.397470, 39.9102263911, 116.4037135130},
      {31.2304, 121.4737, 31.2284576315, 121.4782229976},
      // The origin of the series.
      {35.0, 105.0, 34.9990986322, 105.0032862415},
      // The series take the root of the whole part of |x|, not of |x|.
      {35.0, 105.5, 34.9991076459, 105.5038417420},
      // The result steps where x passes a whole number.
      {35.0, 105.999999, 34.9991166566, 106.0040627799},
      {35.0, 106.0, 34.9991184623, 106.0040648792},
      {35.0, 104.000001, 34.9990806079, 104.0025118938},
      {35.0, 104.0, 34.9990824076, 104.0025119854},
      // The bounds themselves are converted; just outside them nothing is.
      {0.8293, 72.004, 0.8305626100, 72.0077090244},
      {55.8271, 137.8347, 55.8296179805, 137.8437284328},
      {0.8292999, 100.0, 0.8292999, 100.0},
      {25.0, 137.8348, 25.0, 137.8348},
      {48.8566, 2.3522, 48.8566, 2.3522},
      {-33.86, 151.2, -33.86, 151.2},
  };
  for (const auto& example : examples) {
    expectConverts(coordinateMarsFromEarth, example);
  }
}

TEST(YCLocationTest, BaiduConversionsGiveTheKnownResults) {
  // The round trip is not exact. 39.91, 116.40 comes back as 39.9100001092, 116.4000002925, about
  // 1e-7 and 3e-7 degrees off.
  expectConverts(coordinateBaiduFromMars, {39.91, 116.40, 39.9163459564, 116.4063708101});
  expectConverts(coordinateMarsFromBaidu,
                 {39.9163459564, 116.4063708101, 39.9100001092, 116.4000002925});
  // At the origin, z and the angle's correction are both zero, so the result is just the offsets.
  // The inverse maps those offsets back to zero.
  expectConverts(coordinateBaiduFromMars, {0.0, 0.0, 0.006, 0.0065});
  expectConverts(coordinateMarsFromBaidu, {0.006, 0.0065, 0.0, 0.0});
}

// Each point gives another double if the arithmetic is rewritten in a way
// that looks the same: (u * (2.0 / 3.0)) for ((u + u) / 3.0), ((lat * pi) /
// 180.0) for ((lat / 180.0) * pi), sin((y / 30.0) * pi) for sin((y * pi) /
// 30.0), or the BD-09 factor taken as (3000.0 / 180.0 * pi). The bits are
// those of glibc's sin, cos and atan2 on x86-64, with contraction off.
TEST(YCLocationTest, ResultsAreExactToTheLastBit) {
  const Pinned marsFromEarth[] = {
      {18.21, 86.92, 0x403235466f3e65ad, 0x4055baffc3e2d70c},  // two thirds; the latitude's angle
      {21.5, 116.87, 0x40357f50259f21fa, 0x405d37f50e268815},  // the latitude's angle
      {3.75, 114.25, 0x400dfe309f5bad6f, 0x405c9041101129f8},  // two thirds; the last sine
      {30.1, 109.85, 0x403e18e5f99d90dd, 0x405b76b39c2d8466},  // the latitude's angle
  };
  for (const auto& pinned : marsFromEarth) {
    expectPinned(coordinateMarsFromEarth, pinned);
  }
  const Pinned baiduFromMars[] = {
      {22.15, 120.5, 0x403627fb57d889c1, 0x405e2069ca5e2779},
      {23.13, 113.26, 0x403722dbc4845e1a, 0x405c510d724deee8},
  };
  for (const auto& pinned : baiduFromMars) {
    expectPinned(coordinateBaiduFromMars, pinned);
  }
  const Pinned marsFromBaidu[] = {
      {18.01, 128.55, 0x403200fdab858075, 0x406011647749565e},
      {18.07, 130.05, 0x4032106ae04a294b, 0x406041643cd0070e},
  };
  for (const auto& pinned : marsFromBaidu) {
    expectPinned(coordinateMarsFromBaidu, pinned);
  }
  // Two thirds in both series; the last sine in the latitude series.
  expectBits(marsLatitudeSeries(9.25, -31.25), 0xc0586ef96fdd3f70, "latitude series");
  expectBits(marsLongitudeSeries(9.25, -31.25), 0x407b921405096415, "longitude series");
}

// A point outside the bounds is returned unchanged. Both fields coming back NaN, not just the NaN
// one, shows that the conversion ran.
TEST(YCLocationTest, NaNPassesTheBoundsAndComesBackNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& input :
       {CLLocationCoordinate2DMake(nan, 116.4), CLLocationCoordinate2DMake(39.9, nan)}) {
    const auto result = coordinateMarsFromEarth(input);
    EXPECT_TRUE(std::isnan(result.latitude));
    EXPECT_TRUE(std::isnan(result.longitude));
  }
}

// At each grid point, all three conversions are compared. The Baidu-from-Mars check is fed the
// Mars result so it runs over the area it is used on.
TEST(YCLocationTest, AgreesWithATextbookVersionOverTheWholeArea) {
  constexpr double tolerance = 1e-11;
  int disagreements = 0;
  forEachGridPoint([&](double lat, double lon) {
    const auto earth = CLLocationCoordinate2DMake(lat, lon);
    const auto mars = coordinateMarsFromEarth(earth);
    const bool agrees =
        sameCoordinate(mars, textbookMarsFromEarth(lat, lon), tolerance) &&
        sameCoordinate(coordinateBaiduFromMars(mars),
                       textbookBaiduFromMars(mars.latitude, mars.longitude), tolerance) &&
        sameCoordinate(coordinateMarsFromBaidu(earth), textbookMarsFromBaidu(lat, lon), tolerance);
    // Failures are reported only for the first five points, so an error across the whole grid
    // stays readable. The final count still includes every point.
    if (!agrees && ++disagreements <= 5) {
      ADD_FAILURE() << "disagrees at (" << lat << ", " << lon << ")";
    }
  });
  EXPECT_EQ(disagreements, 0);
}

TEST(YCLocationTest, SeriesAreThoseOfTheConversion) {
  // At the origin both series reduce to their constant and polynomial terms.
  EXPECT_DOUBLE_EQ(marsLatitudeSeries(0.0, 0.0), -100.0);
  EXPECT_DOUBLE_EQ(marsLongitudeSeries(0.0, 0.0), 300.0);
  // With x = 0.5, the root term is zero. With x = -3.25, it is the root of 3, so both cases of the
  // trunc are covered.
  EXPECT_NEAR(marsLatitudeSeries(0.5, 0.0), static_cast<double>(textbookLatitudeSeries(0.5L, 0.0L)),
              1e-12);
  EXPECT_NEAR(marsLongitudeSeries(-3.25, 7.5),
              static_cast<double>(textbookLongitudeSeries(-3.25L, 7.5L)), 1e-12);
}

TEST(YCLocationTest, LocationMethodsMakeANewLocationWithTheReceiversFields) {
  const auto timestamp = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
  struct Case {
    const char* method;
    std::shared_ptr<CLLocation> (*convert)(const CLLocation&);
    CLLocationCoordinate2D (*coordinate)(CLLocationCoordinate2D);
    CLLocationCoordinate2D input;
  };
  const Case cases[] = {
      {"MarsFromEarth", locationMarsFromEarth, coordinateMarsFromEarth, {39.908823, 116.397470}},
      {"MarsFromEarth outside", locationMarsFromEarth, coordinateMarsFromEarth, {48.8566, 2.3522}},
      {"BaiduFromMars", locationBaiduFromMars, coordinateBaiduFromMars, {39.91, 116.40}},
      {"MarsFromBaidu", locationMarsFromBaidu, coordinateMarsFromBaidu, {39.9163, 116.4063}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // The arguments are coordinate, altitude, horizontal and vertical accuracy, course, speed and
    // timestamp, matching the checks below.
    const CLLocation receiver(c.input, 12.5, 65.0, 10.0, 90.0, 3.0, timestamp);
    const auto result = c.convert(receiver);
    ASSERT_NE(result, nullptr);
    const auto expected = c.coordinate(c.input);
    EXPECT_EQ(result->coordinate().latitude, expected.latitude);
    EXPECT_EQ(result->coordinate().longitude, expected.longitude);
    EXPECT_EQ(result->altitude(), 12.5);
    EXPECT_EQ(result->horizontalAccuracy(), 65.0);
    EXPECT_EQ(result->verticalAccuracy(), 10.0);
    EXPECT_EQ(result->course(), 90.0);
    EXPECT_EQ(result->speed(), 3.0);
    EXPECT_EQ(result->timestamp(), timestamp);
    // The receiver keeps its own place.
    EXPECT_EQ(receiver.coordinate().latitude, c.input.latitude);
    EXPECT_EQ(receiver.coordinate().longitude, c.input.longitude);
  }
}

// A null result is given for both inputs tried here, including the origin.
TEST(YCLocationTest, EarthFromMarsGivesNoLocation) {
  EXPECT_EQ(locationEarthFromMars(CLLocation(39.91, 116.40)), nullptr);
  EXPECT_EQ(locationEarthFromMars(CLLocation(0.0, 0.0)), nullptr);
}
