/*
 * Tests CLLocationManager against the scripted location source and authorization that
 * ScopedScriptedLocation installs. deliverFix pushes a fix and returns how many managers received
 * it, while RecordingDelegate keeps every update and error code. Denials and prompts are reported
 * later on the main queue, so tests run MainQueue until an error, a fix or a prompt reply appears.
 * The tests cover fixes with their predecessor, stopping and release, distance filtering, denial,
 * the single prompt and its text, the stored answer file, and a position taken from settings.
 */
#include "platform/corelocation/CLLocationManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "ScopedLocationServices.h"
#include "ScopedMainBundle.h"
#include "ScopedScriptedLocation.h"
#include "TempDir.h"
#include "platform/corelocation/LocationServices.h"
#include "platform/foundation/MainQueue.h"

namespace {

// Records what a manager reports.
class RecordingDelegate : public CLLocationManagerDelegate {
 public:
  // New and old locations are kept in parallel lists, so index i pairs each fix with the one the
  // manager reported before it.
  void locationManagerDidUpdateToLocationFromLocation(
      const std::shared_ptr<CLLocationManager>&, const std::shared_ptr<CLLocation>& newLocation,
      const std::shared_ptr<CLLocation>& oldLocation) override {
    fixes.push_back(newLocation);
    previous.push_back(oldLocation);
  }
  void locationManagerDidFailWithError(const std::shared_ptr<CLLocationManager>&,
                                       const CLError& error) override {
    errors.push_back(error.code());
  }

  std::vector<std::shared_ptr<CLLocation>> fixes, previous;
  std::vector<int> errors;
};

class CLLocationManagerTest : public ::testing::Test {
 protected:
  // The old scripted location is destroyed before the new one is built with the given status and
  // services switch, so the two never overlap.
  void use(CLAuthorizationStatus status, bool servicesEnabled = true) {
    location.reset();
    location = std::make_unique<platform::ScopedScriptedLocation>(status, servicesEnabled);
  }

  // The delegate is set before starting, so even the first report reaches it.
  std::shared_ptr<CLLocationManager> startedManager() {
    auto manager = std::make_shared<CLLocationManager>();
    manager->setDelegate(delegate);
    manager->startUpdatingLocation();
    return manager;
  }

  // Runs the main queue until the delegate has recorded an error, and returns what runUntil
  // returns.
  bool runUntilFailure() {
    return platform::MainQueue::main().runUntil([&] { return !delegate->errors.empty(); });
  }

  // The default script is authorized with services on: the first test gets fixes without asking,
  // and a later test is never prompted.
  std::unique_ptr<platform::ScopedScriptedLocation> location =
      std::make_unique<platform::ScopedScriptedLocation>();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

}  // namespace

TEST_F(CLLocationManagerTest, UpdatingManagerGetsFixesWithThePreviousOne) {
  const auto manager = startedManager();
  EXPECT_TRUE(CLLocationManager::locationServicesEnabled());
  // A result of 1 means exactly one manager, this one, took the fix.
  EXPECT_EQ(location->source().deliverFix(39.9, 116.4), 1u);
  EXPECT_EQ(location->source().deliverFix(31.2, 121.5), 1u);
  ASSERT_EQ(delegate->fixes.size(), 2u);
  // The first fix has no predecessor, so oldLocation is null. The second fix's predecessor is the
  // very object delivered first.
  EXPECT_EQ(delegate->previous[0], nullptr);
  EXPECT_EQ(delegate->previous[1], delegate->fixes[0]);
  EXPECT_EQ(manager->location(), delegate->fixes[1]);
}

TEST_F(CLLocationManagerTest, StoppedOrReleasedManagerGetsNothingMore) {
  auto manager = startedManager();
  manager->stopUpdatingLocation();
  // Once stopped, the manager no longer receives fixes, so the source delivers to nobody.
  EXPECT_EQ(location->source().deliverFix(39.9, 116.4), 0u);

  manager->startUpdatingLocation();
  // Dropping the only strong reference destroys the restarted manager, which shows the source does
  // not keep it alive.
  const std::weak_ptr<CLLocationManager> watch = manager;
  manager.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(location->source().deliverFix(39.9, 116.4), 0u);
  EXPECT_TRUE(delegate->fixes.empty());
}

TEST_F(CLLocationManagerTest, DistanceFilterHoldsBackSmallMoves) {
  const auto manager = startedManager();
  manager->setDistanceFilter(100.0);
  // 0.0005 degrees of latitude is about 56 m, 0.001 about 111 m.
  for (const double latitude : {39.9, 39.9005, 39.901, 39.9011}) {
    location->source().deliverFix(latitude, 116.4);
  }
  // The 100 m filter measures from the last fix delivered. 39.9 passes, and 39.9005 is 56 m away
  // so it is held. 39.901 is 111 m from 39.9 and passes, though it is only 56 m from the held fix.
  // 39.9011 is 11 m away and is held, leaving two fixes.
  ASSERT_EQ(delegate->fixes.size(), 2u);
  EXPECT_EQ(delegate->fixes[1]->coordinate().latitude, 39.901);
}

TEST_F(CLLocationManagerTest, UpdatesWithoutAccessFailWithDenied) {
  struct Case {
    const char* name;
    CLAuthorizationStatus status;
    bool servicesEnabled;
  };
  // Turning services off denies updates even with Always authorization.
  for (const auto& c : {Case{"denied", kCLAuthorizationStatusDenied, true},
                        Case{"restricted", kCLAuthorizationStatusRestricted, true},
                        Case{"services off", kCLAuthorizationStatusAuthorizedAlways, false}}) {
    SCOPED_TRACE(c.name);
    use(c.status, c.servicesEnabled);
    delegate->errors.clear();
    const auto manager = startedManager();
    EXPECT_EQ(CLLocationManager::locationServicesEnabled(), c.servicesEnabled);
    EXPECT_TRUE(delegate->errors.empty());  // never during the call
    ASSERT_TRUE(runUntilFailure());
    EXPECT_EQ(delegate->errors, std::vector<int>{kCLErrorDenied});
    // After denial the manager is no longer among the source's managers.
    EXPECT_TRUE(location->source().managers().empty());
  }
}

TEST_F(CLLocationManagerTest, UndecidedAccessWaitsForThePromptsAnswer) {
  struct Case {
    platform::AuthorizationKind kind;
    bool allow;
    CLAuthorizationStatus status;
  };
  const Case cases[] = {
      {platform::AuthorizationKind::Always, true, kCLAuthorizationStatusAuthorizedAlways},
      {platform::AuthorizationKind::WhenInUse, true, kCLAuthorizationStatusAuthorizedWhenInUse},
      {platform::AuthorizationKind::Always, false, kCLAuthorizationStatusDenied},
  };
  for (const auto& c : cases) {
    // Each case starts undecided with a fresh scripted location, so the earlier case's answer does
    // not carry over.
    use(kCLAuthorizationStatusNotDetermined);
    delegate->errors.clear();
    int prompts = 0;
    platform::AuthorizationReply reply;
    // The prompter keeps the reply so the test can answer later, and counts how often a prompt is
    // shown.
    location->services().setPrompter(
        [&](const platform::AuthorizationPrompt& prompt, platform::AuthorizationReply r) {
          EXPECT_EQ(prompt.kind, c.kind);
          ++prompts;
          reply = std::move(r);
        });
    const auto manager = std::make_shared<CLLocationManager>();
    manager->setDelegate(delegate);
    if (c.kind == platform::AuthorizationKind::Always) {
      manager->requestAlwaysAuthorization();
    } else {
      manager->requestWhenInUseAuthorization();
    }
    manager->requestAlwaysAuthorization();  // a prompt is showing: not asked twice
    manager->startUpdatingLocation();
    // The prompt appears later on the main queue. Until it is answered, the started manager
    // receives no fixes.
    ASSERT_TRUE(platform::MainQueue::main().runUntil([&] { return bool(reply); }));
    EXPECT_EQ(location->source().deliverFix(39.9, 116.4), 0u);

    reply(c.allow);
    reply(!c.allow);  // only the first answer counts
    EXPECT_EQ(prompts, 1);
    // The status follows the kind of the first request only: a WhenInUse request followed by
    // Always ends as AuthorizedWhenInUse.
    EXPECT_EQ(CLLocationManager::authorizationStatus(), c.status);
    if (c.allow) {
      // Allowing starts fixes for the manager started earlier, without another
      // startUpdatingLocation.
      EXPECT_EQ(location->source().deliverFix(39.9, 116.4), 1u);
    } else {
      ASSERT_TRUE(runUntilFailure());
      EXPECT_EQ(delegate->errors, std::vector<int>{kCLErrorDenied});
    }
  }
}

// The default script is already decided, so even after queued work runs no prompt is shown.
TEST_F(CLLocationManagerTest, DecidedAccessIsNotAskedAgain) {
  bool asked = false;
  location->services().setPrompter([&](const platform::AuthorizationPrompt&,
                                       const platform::AuthorizationReply&) { asked = true; });
  std::make_shared<CLLocationManager>()->requestAlwaysAuthorization();
  platform::MainQueue::main().runPending();
  EXPECT_FALSE(asked);
  EXPECT_FALSE(location->services().promptShowing());
}

// Usage texts come from Info.plist.json in the main bundle, and setUsageDescription overrides the
// text for one kind.
TEST_F(CLLocationManagerTest, ThePromptShowsTheApplicationsTextForTheKindOfAccess) {
  TempDir dir;
  std::ofstream(dir / "Info.plist.json") << R"({
      "NSLocationAlwaysUsageDescription": "always text",
      "NSLocationWhenInUseUsageDescription": "in-use text"})";
  platform::ScopedMainBundle bundle({dir.path()});
  EXPECT_EQ(location->services().usageDescription(platform::AuthorizationKind::Always),
            "always text");
  EXPECT_EQ(location->services().usageDescription(platform::AuthorizationKind::WhenInUse),
            "in-use text");
  location->services().setUsageDescription(platform::AuthorizationKind::WhenInUse, "own text");
  EXPECT_EQ(location->services().usageDescription(platform::AuthorizationKind::WhenInUse),
            "own text");

  // The new scripted services start without that override, so the prompt shows the bundle's in-use
  // text rather than "own text".
  use(kCLAuthorizationStatusNotDetermined);
  std::vector<std::string> shown;
  location->services().setPrompter(
      [&](const platform::AuthorizationPrompt& prompt, const platform::AuthorizationReply&) {
        shown.push_back(prompt.message);
      });
  std::make_shared<CLLocationManager>()->requestWhenInUseAuthorization();
  ASSERT_TRUE(platform::MainQueue::main().runUntil([&] { return !shown.empty(); }));
  EXPECT_EQ(shown, std::vector<std::string>{"in-use text"});
}

// Each store instance reads the file again, so a saved answer is seen by a new instance. setStatus
// succeeds even though the "platform" folder was not there before. An unreadable file, a
// non-number status, the number 9 and a non-object all read as NotDetermined.
TEST(LocationAuthorizationStoreTest, AnswerIsKeptInItsOwnFile) {
  TempDir dir;
  const auto file = dir / "platform" / "location-authorization.json";
  EXPECT_EQ(platform::LocationAuthorizationStore(file).status(),
            kCLAuthorizationStatusNotDetermined);
  EXPECT_TRUE(platform::LocationAuthorizationStore(file).setStatus(kCLAuthorizationStatusDenied));
  EXPECT_EQ(platform::LocationAuthorizationStore(file).status(), kCLAuthorizationStatusDenied);

  for (const char* damaged : {"{", "{\"status\": \"yes\"}", "{\"status\": 9}", "[]"}) {
    std::ofstream(file) << damaged;
    EXPECT_EQ(platform::LocationAuthorizationStore(file).status(),
              kCLAuthorizationStatusNotDetermined)
        << damaged;
  }
}

// A configured position and a permission answer let the services decide without any prompter. The
// first fix carries exactly the configured coordinates.
TEST(SimulatedPositionTest, ConfiguredPositionAndAnswerLocateWithoutAPrompt) {
  platform::LocationSettings settings;
  settings.position = CLLocationCoordinate2DMake(29.65, 91.1);
  settings.permissionAnswer = true;
  const auto services = platform::LocationServices::fromSettings(
      settings, std::make_shared<platform::LocationAuthorizationStore>());
  ScopedLocationServices scoped(services);

  const auto delegate = std::make_shared<RecordingDelegate>();
  const auto manager = std::make_shared<CLLocationManager>();
  manager->setDelegate(delegate);
  manager->requestWhenInUseAuthorization();
  manager->startUpdatingLocation();
  EXPECT_TRUE(platform::MainQueue::main().runUntil([&] { return !delegate->fixes.empty(); }));
  ASSERT_EQ(delegate->fixes.size(), 1u);
  EXPECT_EQ(delegate->fixes[0]->coordinate().latitude, 29.65);
  EXPECT_EQ(delegate->fixes[0]->coordinate().longitude, 91.1);
  EXPECT_EQ(CLLocationManager::authorizationStatus(), kCLAuthorizationStatusAuthorizedWhenInUse);
}
