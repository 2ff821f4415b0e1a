/*
 * Tests CCLocationManager against scripted platform doubles that each test drives step by step.
 * deliverFix and deliverFailure push a position or an error to the managers that are updating and
 * return how many they reached. answerPlace, answerNothing and answer finish the pending geocoding
 * request. MainQueue runs work that was deferred. The tests fix the order of each run: convert the
 * fix, keep it, request geocoding, answer the coordinate, store the values, then answer city and
 * address. They also check what is remembered in the standard user defaults, how a newer request
 * replaces an older one, and how each authorization state is handled. The last test uses the
 * platform's configured position and its offline geocoding instead of the scripted doubles.
 */
#include "location/CCLocationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScopedGeocoderService.h"
#include "ScopedLocationServices.h"
#include "ScopedScriptedLocation.h"
#include "ScopedShareLocation.h"
#include "ScopedStandardDefaults.h"
#include "ScopedSystemVersion.h"
#include "TempDir.h"
#include "location/YCLocation.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSUserDefaults.h"

namespace {

using City = std::optional<std::string>;

// Members are built from top to bottom. So the temp folder exists before the standard defaults are
// pointed at it, and the version is set before any manager is made.
class CCLocationManagerTest : public ::testing::Test {
 protected:
  // Every test starts with always-authorized access and location services on. A test that needs
  // another state calls useLocation again.
  void SetUp() override { useLocation(kCLAuthorizationStatusAuthorizedAlways); }

  // Installs a new scripted environment. From then on, source(), geocoder() and services() reach
  // the new environment.
  void useLocation(CLAuthorizationStatus status, bool servicesEnabled = true) {
    location.reset();  // the old environment must go before the new one is installed
    location = std::make_unique<platform::ScopedScriptedLocation>(status, servicesEnabled);
  }

  // Reads the process-wide standard defaults, which defaultsFolder keeps in the temp dir. So no
  // test sees keys stored by an earlier one, as the nullopt checks on a first run rely on.
  std::shared_ptr<NSUserDefaults> defaults() const {
    return NSUserDefaults::standardUserDefaults();
  }

  // A city callback that records what it receives in `answers`.
  CCLocationManager::NSStringBlock recordInto(std::vector<City>& answers) {
    // The vector is captured by reference, so it must outlive every request that might still call
    // this callback.
    return [&answers](const City& city) { answers.push_back(city); };
  }

  platform::ScriptedPositionSource& source() { return location->source(); }
  platform::ScriptedGeocoder& geocoder() { return location->geocoder(); }

  TempDir dir;
  platform::ScopedStandardDefaults defaultsFolder{dir.path()};
  platform::ScopedSystemVersion version{"8.2"};
  // Forgets the shared manager after the location below has gone.
  ScopedShareLocation shareLocation;
  std::unique_ptr<platform::ScopedScriptedLocation> location;
};

}  // namespace

// The same pointer comes back until the reset. After the reset, a new instance is made.
TEST_F(CCLocationManagerTest, ShareLocationGivesOneInstance) {
  const auto shared = CCLocationManager::shareLocation();
  EXPECT_EQ(CCLocationManager::shareLocation(), shared);
  CCLocationManager::resetShareLocationForTesting();
  EXPECT_NE(CCLocationManager::shareLocation(), shared);
}

TEST_F(CCLocationManagerTest, FirstRunWithNothingStoredAnswersNoCity) {
  // Nothing is stored yet, so every remembered value reads as zero or nullopt.
  const auto service = CCLocationManager::shareLocation();
  EXPECT_EQ(service->lastCoordinate().latitude, 0.0);
  EXPECT_EQ(service->lastCoordinate().longitude, 0.0);
  EXPECT_EQ(service->latitude(), 0.0f);
  EXPECT_EQ(service->longitude(), 0.0f);
  EXPECT_EQ(service->lastCity(), std::nullopt);
  EXPECT_EQ(service->lastAddress(), std::nullopt);

  std::vector<City> answers;
  service->getCity(recordInto(answers));
  // The one manager that received the fix is this run's own. The city is not answered at the fix;
  // it waits for geocoding.
  EXPECT_EQ(source().deliverFix(39.908823, 116.397470), 1u);
  EXPECT_TRUE(answers.empty());
  // A geocoding answer with no place gives a nullopt city, and no CCLastCity key is written.
  ASSERT_TRUE(geocoder().answerNothing());
  EXPECT_EQ(answers, std::vector<City>{std::nullopt});
  EXPECT_EQ(defaults()->objectForKey("CCLastCity"), std::nullopt);
}

// The position is stored as double but read back through float. For example, 39.9102263911 comes
// back as the nearest float widened to double, which no longer equals the stored value.
TEST_F(CCLocationManagerTest, StoredPositionIsReadInSinglePrecision) {
  defaults()->setDoubleForKey(39.9102263911, "CCLastLatitude");
  defaults()->setDoubleForKey(116.4037135130, "CCLastLongitude");
  defaults()->setObjectForKey(NSUserDefaults::Object(std::string("北京")), "CCLastCity");
  defaults()->setObjectForKey(NSUserDefaults::Object(std::string("东城区")), "CCLastAddress");

  const auto service = std::make_shared<CCLocationManager>();
  EXPECT_EQ(service->latitude(), static_cast<float>(39.9102263911));
  EXPECT_EQ(service->lastCoordinate().latitude,
            static_cast<double>(static_cast<float>(39.9102263911)));
  EXPECT_EQ(service->lastCoordinate().longitude,
            static_cast<double>(static_cast<float>(116.4037135130)));
  EXPECT_NE(service->lastCoordinate().latitude, 39.9102263911);
  EXPECT_EQ(service->lastCity(), "北京");
  EXPECT_EQ(service->lastAddress(), "东城区");
}

TEST_F(CCLocationManagerTest, FixIsConvertedStoredGeocodedAndAnsweredInOrder) {
  const auto service = std::make_shared<CCLocationManager>();
  std::vector<std::string> events;
  // Filled in by the coordinate callback, so it can be compared with the converted fix after
  // deliverFix returns.
  CLLocationCoordinate2D answeredCoordinate{};
  service->getLocationCoordinateWithAddress(
      [&](CLLocationCoordinate2D coordinate) {
        answeredCoordinate = coordinate;
        events.push_back("coordinate");
        // Geocoding asked and position kept before this call; stored and
        // stopped after it.
        EXPECT_EQ(geocoder().requestedLocations().size(), 1u);
        EXPECT_EQ(service->lastCoordinate().latitude, coordinate.latitude);
        EXPECT_EQ(defaults()->objectForKey("CCLastLatitude"), std::nullopt);
        EXPECT_EQ(source().updatingManagerCount(), 1u);
      },
      [&](const City& address) { events.push_back("address " + address.value_or("none")); });
  // Both values are already in the defaults when the city is answered. So storing happens before
  // any geocoded value is handed out.
  service->getCity([&](const City& city) {
    events.push_back("city " + city.value_or("none"));
    EXPECT_EQ(defaults()->stringForKey("CCLastAddress"), "东城区") << "both kept before answering";
  });

  source().deliverFix(39.908823, 116.397470);
  // The expected values come from the library's own conversion. This test checks where the
  // converted coordinate goes, not the conversion's numbers.
  const auto mars = coordinateMarsFromEarth({39.908823, 116.397470});
  EXPECT_EQ(events, std::vector<std::string>{"coordinate"});
  EXPECT_EQ(answeredCoordinate.latitude, mars.latitude);
  EXPECT_EQ(answeredCoordinate.longitude, mars.longitude);
  EXPECT_EQ(service->lastCoordinate().latitude, mars.latitude);
  EXPECT_EQ(defaults()->doubleForKey("CCLastLatitude"), mars.latitude);
  EXPECT_EQ(defaults()->doubleForKey("CCLastLongitude"), mars.longitude);
  ASSERT_EQ(geocoder().requestedLocations().size(), 1u);
  EXPECT_EQ(geocoder().requestedLocations()[0]->coordinate().latitude, mars.latitude);
  EXPECT_EQ(geocoder().requestedLocations()[0]->coordinate().longitude, mars.longitude);
  // Updates end at the first fix, but the run keeps its manager.
  EXPECT_EQ(source().updatingManagerCount(), 0u);
  EXPECT_NE(service->manager(), nullptr);

  ASSERT_TRUE(geocoder().answerPlace("东城区", "北京"));
  // The coordinate is answered at the fix. At the geocoding answer, the city comes before the
  // address.
  EXPECT_EQ(events, (std::vector<std::string>{"coordinate", "city 北京", "address 东城区"}));
  EXPECT_EQ(service->lastCity(), "北京");
  EXPECT_EQ(service->lastAddress(), "东城区");
  EXPECT_EQ(defaults()->stringForKey("CCLastCity"), "北京");
  EXPECT_EQ(defaults()->stringForKey("CCLastAddress"), "东城区");
  // Once answered, all three pending callbacks are cleared.
  EXPECT_FALSE(service->cityBlock());
  EXPECT_FALSE(service->addressBlock());
  EXPECT_FALSE(service->locationBlock());
}

TEST_F(CCLocationManagerTest, RunUsesAFreshManagerWithBestAccuracyAndA100MetreFilter) {
  const auto service = std::make_shared<CCLocationManager>();
  service->getCity([](const City&) {});
  // A run's manager exists as soon as a request is made, before any fix arrives.
  const auto manager = service->manager();
  ASSERT_NE(manager, nullptr);
  // The manager holds its delegate weakly. Locking it gives back the service itself.
  EXPECT_EQ(manager->delegate().lock(), service);
  EXPECT_EQ(manager->desiredAccuracy(), kCLLocationAccuracyBest);
  EXPECT_EQ(manager->distanceFilter(), 100.0);
  EXPECT_TRUE(manager->isUpdatingLocation());
}

TEST_F(CCLocationManagerTest, FixOutsideTheConvertedAreaKeepsItsCoordinate) {
  const auto service = std::make_shared<CCLocationManager>();
  CLLocationCoordinate2D answered{};
  service->getLocationCoordinate([&](CLLocationCoordinate2D coordinate) { answered = coordinate; });
  source().deliverFix(48.8566, 2.3522);
  EXPECT_EQ(answered.latitude, 48.8566);
  EXPECT_EQ(answered.longitude, 2.3522);
  EXPECT_EQ(defaults()->doubleForKey("CCLastLatitude"), 48.8566);
  EXPECT_EQ(geocoder().requestedLocations().at(0)->coordinate().longitude, 2.3522);
}

// A second request of the same kind replaces the first callback and releases the first manager, so
// only the second manager is still updating.
TEST_F(CCLocationManagerTest, SecondRequestReplacesTheFirstAndItsManager) {
  const auto service = std::make_shared<CCLocationManager>();
  std::vector<City> first, second;
  service->getCity(recordInto(first));
  service->getCity(recordInto(second));
  ASSERT_EQ(source().managers().size(), 2u);
  EXPECT_TRUE(source().managers()[0].expired());
  EXPECT_FALSE(source().managers()[1].expired());

  // Only the live manager is reached by the fix, and the geocoding result goes to the newer
  // callback alone.
  EXPECT_EQ(source().deliverFix(39.908823, 116.397470), 1u);
  geocoder().answerPlace("东城区", "北京");
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<City>{"北京"});
}

// With services off or access denied, a request starts nothing, makes no manager and queues no
// answer. The callback stays pending, and a later run of any kind answers it.
TEST_F(CCLocationManagerTest, ServicesOffOrDeniedStartNothingUntilALaterRunAnswers) {
  struct Case {
    const char* name;
    CLAuthorizationStatus status;
    bool servicesEnabled;
  };
  for (const auto& c : {Case{"services off", kCLAuthorizationStatusAuthorizedAlways, false},
                        Case{"denied", kCLAuthorizationStatusDenied, true}}) {
    SCOPED_TRACE(c.name);
    useLocation(c.status, c.servicesEnabled);
    const auto service = std::make_shared<CCLocationManager>();
    std::vector<City> answers;
    service->getCity(recordInto(answers));
    EXPECT_EQ(location->services().startCount(), 0u);
    EXPECT_EQ(service->manager(), nullptr);
    // Draining the main queue shows that no deferred empty or error answer was queued for the
    // pending request.
    platform::MainQueue::main().runPending();
    EXPECT_TRUE(answers.empty());

    // Access comes back; a request of another kind runs and answers both.
    useLocation(kCLAuthorizationStatusAuthorizedAlways);
    std::vector<City> addresses;
    service->getAddress(recordInto(addresses));
    source().deliverFix(39.908823, 116.397470);
    geocoder().answerPlace("东城区", "北京");
    EXPECT_EQ(answers, std::vector<City>{"北京"});
    EXPECT_EQ(addresses, std::vector<City>{"东城区"});
  }
}

// Restricted access is not treated like denied access: a run and its manager start.
TEST_F(CCLocationManagerTest, RestrictedAccessStillStartsARun) {
  useLocation(kCLAuthorizationStatusRestricted);
  const auto service = std::make_shared<CCLocationManager>();
  std::vector<City> answers;
  service->getCity(recordInto(answers));
  EXPECT_EQ(location->services().startCount(), 1u);
  EXPECT_NE(service->manager(), nullptr);
  // The platform refuses the updates; the run ends and the request stays pending.
  EXPECT_TRUE(platform::MainQueue::main().runUntil([&] { return !service->manager(); }));
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(service->cityBlock());
}

TEST_F(CCLocationManagerTest, AlwaysAccessIsAskedFromVersionEightOn) {
  struct Case {
    const char* version;
    bool asks;
  };
  for (const auto& c : {Case{"8.2", true}, Case{"8.0", true}, Case{"7.1", false}}) {
    SCOPED_TRACE(c.version);
    useLocation(kCLAuthorizationStatusNotDetermined);
    // This overrides the fixture's 8.2 for one loop iteration only, because it ends with the
    // iteration's scope.
    const platform::ScopedSystemVersion device(c.version);
    std::vector<platform::AuthorizationPrompt> prompts;
    // The prompt must carry the description registered for the Always kind. The test checks its
    // message below.
    location->services().setUsageDescription(platform::AuthorizationKind::Always, "始终定位");
    location->services().setPrompter(
        [&](const platform::AuthorizationPrompt& prompt, const platform::AuthorizationReply&) {
          prompts.push_back(prompt);
        });
    const auto service = std::make_shared<CCLocationManager>();
    service->getCity([](const City&) {});
    platform::MainQueue::main().runPending();
    ASSERT_EQ(prompts.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_EQ(prompts[0].kind, platform::AuthorizationKind::Always);
      EXPECT_EQ(prompts[0].message, "始终定位");
    }
  }
}

TEST_F(CCLocationManagerTest, RefusedPromptDropsTheManagerAndLeavesTheRequestPending) {
  useLocation(kCLAuthorizationStatusNotDetermined);
  platform::AuthorizationReply reply;
  // The prompter keeps the reply instead of answering. This lets the test refuse only after the
  // manager exists.
  location->services().setPrompter([&](const platform::AuthorizationPrompt&,
                                       platform::AuthorizationReply r) { reply = std::move(r); });
  const auto service = std::make_shared<CCLocationManager>();
  std::vector<City> answers;
  service->getCity(recordInto(answers));
  // Wait until the prompt has been shown and its reply is held.
  ASSERT_TRUE(platform::MainQueue::main().runUntil([&] { return bool(reply); }));
  const std::weak_ptr<CLLocationManager> manager = service->manager();
  ASSERT_FALSE(manager.expired());

  // Refusing makes the status denied and the manager is dropped. The city callback stays pending,
  // with no answer given.
  reply(false);
  EXPECT_TRUE(platform::MainQueue::main().runUntil([&] { return manager.expired(); }));
  EXPECT_EQ(CLLocationManager::authorizationStatus(), kCLAuthorizationStatusDenied);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(service->cityBlock());
}

TEST_F(CCLocationManagerTest, FailureDropsTheManagerAndKeepsTheCallbacks) {
  const auto service = std::make_shared<CCLocationManager>();
  std::vector<City> cities;
  service->getCity(recordInto(cities));
  // The failure reaches the one updating manager. The service then drops it, and nothing else
  // keeps it alive.
  EXPECT_EQ(source().deliverFailure(kCLErrorLocationUnknown), 1u);
  EXPECT_EQ(service->manager(), nullptr);
  EXPECT_TRUE(source().managers()[0].expired());

  // A new run of another kind answers the city callback kept from the failed run.
  service->getAddress([](const City&) {});
  source().deliverFix(39.908823, 116.397470);
  geocoder().answerPlace("东城区", "北京");
  EXPECT_EQ(cities, std::vector<City>{"北京"});
}

TEST_F(CCLocationManagerTest, RequestBetweenAFixAndItsGeocodingIsAnsweredByThatGeocoding) {
  const auto service = std::make_shared<CCLocationManager>();
  std::vector<City> first, second;
  service->getCity(recordInto(first));
  source().deliverFix(39.908823, 116.397470);
  // This request comes after the fix but before its geocoding. It replaces the first callback and
  // is answered by the first run's geocoding.
  service->getCity(recordInto(second));
  geocoder().answerPlace("东城区", "北京");
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<City>{"北京"});

  // The second run's geocoding finds no request waiting.
  source().deliverFix(31.2304, 121.4737);
  geocoder().answerPlace("黄浦区", "上海");
  EXPECT_EQ(second.size(), 1u);
  // With no request waiting, the geocoded city is still remembered.
  EXPECT_EQ(service->lastCity(), "上海");
}

TEST_F(CCLocationManagerTest, GeocodingResultsUpdateOrKeepTheRememberedValues) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<CLPlacemark>> placemarks;
    City city, address;
    std::optional<NSUserDefaults::Object> storedCity, storedAddress;
  };
  // Each case gives the placemarks returned, the expected city and address answers, and what the
  // defaults hold afterward.
  const Case cases[] = {
      {"nothing found keeps the city held before",
       {},
       "上海",
       "黄浦区",
       std::string("上海"),
       std::string("黄浦区")},
      {"a placemark without locality removes the city",
       {CLPlacemark::placemarkWithFields("某地", std::nullopt)},
       std::nullopt,
       "某地",
       std::nullopt,
       std::string("某地")},
      {"a placemark without a name removes the address",
       {CLPlacemark::placemarkWithFields(std::nullopt, "北京")},
       "北京",
       std::nullopt,
       std::string("北京"),
       std::nullopt},
      {"the first of several placemarks counts",
       {CLPlacemark::placemarkWithFields("东城区", "北京"),
        CLPlacemark::placemarkWithFields("西城区", "天津")},
       "北京",
       "东城区",
       std::string("北京"),
       std::string("东城区")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The remembered values are reset before each case, so the nothing-found case can show that
    // they are kept.
    defaults()->setObjectForKey(NSUserDefaults::Object(std::string("上海")), "CCLastCity");
    defaults()->setObjectForKey(NSUserDefaults::Object(std::string("黄浦区")), "CCLastAddress");
    const auto service = std::make_shared<CCLocationManager>();
    std::vector<City> cities, addresses;
    service->getLocationCoordinateWithAddress([](CLLocationCoordinate2D) {}, recordInto(addresses));
    service->getCity(recordInto(cities));
    source().deliverFix(39.908823, 116.397470);
    // An empty list is sent with a found-no-result error. A non-empty list is sent with no error.
    geocoder().answer(c.placemarks, c.placemarks.empty()
                                        ? std::optional(CLError(kCLErrorGeocodeFoundNoResult))
                                        : std::nullopt);
    EXPECT_EQ(cities, std::vector<City>{c.city});
    EXPECT_EQ(addresses, std::vector<City>{c.address});
    EXPECT_EQ(defaults()->objectForKey("CCLastCity"), c.storedCity);
    EXPECT_EQ(defaults()->objectForKey("CCLastAddress"), c.storedAddress);
  }
}

// The weak pointers show when a callback, and what it captured, is destroyed: at once when it is
// replaced, and after it has been called. It is not destroyed at the fix.
TEST_F(CCLocationManagerTest, PendingCallbackHoldsWhatItCapturesUntilCalledOrReplaced) {
  const auto service = std::make_shared<CCLocationManager>();
  auto answered = std::make_shared<int>(0);
  auto replaced = std::make_shared<int>(0);
  const std::weak_ptr<int> answeredWatch = answered, replacedWatch = replaced;
  service->getCity([replaced = std::move(replaced)](const City&) { ++*replaced; });
  EXPECT_FALSE(replacedWatch.expired());
  service->getCity([answered = std::move(answered)](const City&) { ++*answered; });
  EXPECT_TRUE(replacedWatch.expired());

  source().deliverFix(39.908823, 116.397470);
  EXPECT_FALSE(answeredWatch.expired());
  geocoder().answerPlace("东城区", "北京");
  EXPECT_TRUE(answeredWatch.expired());
}

// A request made inside the city callback is not cleared along with the callback that made it. It
// stays pending until the next fix and geocoding answer it.
TEST_F(CCLocationManagerTest, RequestMadeFromInsideACallbackStaysPending) {
  const auto service = std::make_shared<CCLocationManager>();
  std::vector<City> later;
  service->getCity([&](const City&) { service->getCity(recordInto(later)); });
  source().deliverFix(39.908823, 116.397470);
  geocoder().answerPlace("东城区", "北京");
  EXPECT_TRUE(later.empty());
  EXPECT_TRUE(service->cityBlock());

  source().deliverFix(39.908823, 116.397470);
  geocoder().answerPlace("朝阳区", "北京");
  EXPECT_EQ(later, std::vector<City>{"北京"});
}

// The platform's own pieces: a configured position and answer, the offline
// gazetteer the build makes.
TEST(CCLocationManagerEndToEndTest, SimulatedFixIsGeocodedOfflineIntoItsCity) {
  TempDir dir;
  const platform::ScopedStandardDefaults defaultsFolder(dir.path());
  const platform::ScopedSystemVersion version("8.2");
  platform::LocationSettings settings;
  // The platform settings supply this position and grant permission when asked, so no step is
  // driven by hand.
  settings.position = CLLocationCoordinate2DMake(29.6525, 91.1721);
  settings.permissionAnswer = true;
  const ScopedShareLocation shareLocation;
  const ScopedLocationServices services(platform::LocationServices::fromSettings(
      settings, std::make_shared<platform::LocationAuthorizationStore>()));
  // A null service makes the platform's offline geocoding answer.
  const ScopedGeocoderService geocoder(nullptr);

  const auto service = std::make_shared<CCLocationManager>();
  std::optional<City> answer;
  service->getCity([&](const City& city) { answer = city; });
  // The answer does not come during getCity. It comes only from work on the main queue.
  EXPECT_FALSE(answer.has_value());
  // runUntil drains the main queue until the city is answered and reports whether that happened.
  ASSERT_TRUE(platform::MainQueue::main().runUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, "拉萨");
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("CCLastCity"), "拉萨");
}
