/*
 * Tests reverse geocoding through CLGeocoder against a gazetteer read from the main bundle, and
 * how CLPlacemark reads its address dictionary. The fixture writes a small gazetteer.tsv into a
 * temporary folder and installs that folder as the main bundle. It then geocodes with a geocoder
 * that is dropped at once and runs the main queue until the completion handler has run. The
 * ScopedGeocoderService member gives each test an offline geocoder built over that bundle. The
 * last test reads the gazetteer built into the resources and checks known cities and points at
 * sea.
 */
#include "platform/corelocation/CLGeocoder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ScopedGeocoderService.h"
#include "ScopedMainBundle.h"
#include "TempDir.h"
#include "platform/corelocation/GazetteerGeocoder.h"
#include "platform/foundation/MainQueue.h"

namespace {

// What the completion handler saw; calls counts its runs so a test can tell no answer, one answer
// and a repeated answer apart.
struct Answer {
  int calls = 0;
  std::vector<std::shared_ptr<CLPlacemark>> placemarks;
  std::optional<CLError> error;
};

class CLGeocoderTest : public ::testing::Test {
 protected:
  // A bundle whose gazetteer holds two places, or none at all.
  void useBundle(bool withGazetteer) {
    // Each case gets its own folder, so switching to the case without a gazetteer never finds the
    // file written by the other case.
    const auto folder = dir / (withGazetteer ? "with" : "without");
    std::filesystem::create_directories(folder);
    if (withGazetteer) {
      std::ofstream(folder / "gazetteer.tsv") << "name\tlocality\tprovince\tlatitude\tlongitude\n"
                                                 "东城区\t北京\t北京市\t39.92528\t116.40411\n"
                                                 "拉萨市\t拉萨\t西藏自治区\t29.65\t91.1\n";
    }
    // Resetting first ends the previous bundle's scope before the next one begins, so two scoped
    // bundles are never alive at once.
    bundle.reset();
    bundle.emplace(std::vector{folder});
  }

  // Geocodes through a geocoder that is dropped at once, and waits for the answer.
  Answer geocode(double latitude, double longitude) {
    // The handler owns the answer through a shared_ptr because the CLGeocoder is a temporary
    // destroyed at the end of the statement, and the request must still complete after that.
    auto answer = std::make_shared<Answer>();
    CLGeocoder().reverseGeocodeLocationCompletionHandler(
        std::make_shared<CLLocation>(latitude, longitude),
        [answer](const std::vector<std::shared_ptr<CLPlacemark>>& placemarks,
                 const std::optional<CLError>& error) {
          ++answer->calls;
          answer->placemarks = placemarks;
          answer->error = error;
        });
    // Answers must arrive through the main queue, never inside the request call itself.
    EXPECT_EQ(answer->calls, 0) << "answered during the request";
    EXPECT_TRUE(platform::MainQueue::main().runUntil([&] { return answer->calls > 0; }));
    // Draining whatever is still queued lets the count check below catch a second call to the
    // handler.
    platform::MainQueue::main().runPending();
    EXPECT_EQ(answer->calls, 1);
    return *answer;
  }

  TempDir dir;
  std::optional<platform::ScopedMainBundle> bundle;
  // The offline geocoder, made afresh over the bundle of the test.
  ScopedGeocoderService offlineGeocoder{nullptr};
};

}  // namespace

// The point near Beijing is about 2.5 km from 东城区 and thousands of km from 拉萨市, so 东城区 wins. The
// columns map to Name, City and State. Country is not a column of the file, yet it comes back as
// 中国.
TEST_F(CLGeocoderTest, NearestPlaceOfTheBundlesGazetteerNamesThePlacemark) {
  useBundle(true);
  const auto answer = geocode(39.9042, 116.4074);
  ASSERT_EQ(answer.placemarks.size(), 1u);
  EXPECT_EQ(answer.error, std::nullopt);
  const auto& placemark = *answer.placemarks[0];
  EXPECT_EQ(placemark.name(), "东城区");
  EXPECT_EQ(placemark.locality(), "北京");
  EXPECT_EQ(placemark.administrativeArea(), "北京市");
  EXPECT_EQ(placemark.country(), "中国");
  EXPECT_EQ(placemark.addressDictionary(),
            (nlohmann::json{
                {"Name", "东城区"}, {"City", "北京"}, {"State", "北京市"}, {"Country", "中国"}}));
}

TEST_F(CLGeocoderTest, NoPlaceNearOrNoGazetteerGivesNoPlacemarkAndAnError) {
  struct Case {
    const char* name;
    bool withGazetteer;
    int code;
  };
  // 20N 130E lies in the Pacific. With a gazetteer it is beyond both places and gives
  // kCLErrorGeocodeFoundNoResult; with no gazetteer the error is kCLErrorNetwork instead.
  for (const auto& c : {Case{"far from every place", true, kCLErrorGeocodeFoundNoResult},
                        Case{"no gazetteer", false, kCLErrorNetwork}}) {
    SCOPED_TRACE(c.name);
    // A fresh service per case makes the geocoder read this case's bundle rather than the bundle
    // of the previous iteration.
    ScopedGeocoderService fresh{nullptr};
    useBundle(c.withGazetteer);
    const auto answer = geocode(20.0, 130.0);
    EXPECT_TRUE(answer.placemarks.empty());
    EXPECT_EQ(answer.error, CLError(c.code));
  }
}

// Only text entries become fields. An empty Name stays "", a numeric City gives no locality, and
// an unknown key such as Street survives in addressDictionary. A non-object dictionary becomes an
// empty object, and placemarkWithFields leaves out a null name.
TEST_F(CLGeocoderTest, PlacemarkFieldsComeFromTextEntriesOfItsDictionary) {
  const CLPlacemark placemark(nlohmann::json{{"Name", ""}, {"City", 12}, {"Street", "长安街"}});
  EXPECT_EQ(placemark.name(), "");
  EXPECT_EQ(placemark.locality(), std::nullopt);
  EXPECT_EQ(placemark.addressDictionary()["Street"], "长安街");
  EXPECT_EQ(CLPlacemark(nlohmann::json::array()).addressDictionary(), nlohmann::json::object());
  EXPECT_EQ(CLPlacemark::placemarkWithFields(std::nullopt, "北京")->addressDictionary(),
            (nlohmann::json{{"City", "北京"}}));
}

// The gazetteer the build makes from the city data.
TEST(ShippedGazetteerTest, NamesTheCitiesOfChinaAndNothingAtSea) {
  platform::GazetteerGeocoder geocoder;
  const auto* gazetteer = geocoder.gazetteer();
  ASSERT_NE(gazetteer, nullptr) << "gazetteer.tsv is missing from the build's resources";
  // More than 1000 places rules out an empty or truncated resource passing the checks below.
  EXPECT_GT(gazetteer->places().size(), 1000u);
  struct Case {
    const char* where;
    double latitude, longitude;
    const char* locality;  // null: no place
  };
  const Case cases[] = {
      {"Beijing", 39.9042, 116.4074, "北京"},
      {"Lhasa", 29.6525, 91.1721, "拉萨"},
      {"Shanghai", 31.2304, 121.4737, "上海"},
      {"Urumqi", 43.8256, 87.6168, "乌鲁木齐"},
      {"Changtang plateau, 350 km from the nearest place", 35.0, 86.0, "阿里"},
      {"East China Sea", 30.0, 125.0, nullptr},
      {"Pacific", 20.0, 130.0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const auto* place = gazetteer->placeAt(CLLocationCoordinate2DMake(c.latitude, c.longitude));
    if (c.locality) {
      ASSERT_NE(place, nullptr);
      EXPECT_EQ(place->locality, c.locality);
    } else {
      // gtest builds the message only when the expectation fails, which happens only when place is
      // non-null, so reading place->name there is valid.
      EXPECT_EQ(place, nullptr) << place->name;
    }
  }
}
