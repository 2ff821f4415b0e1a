/*
 * Tests the location-permission alert by driving a scripted location service. Each test makes a
 * request, runs the main queue until an alert is presented on the expected screen, taps a button
 * and checks the resulting authorization status. Before each test, the fixture puts a navigation
 * controller into a key window. A parameter table covers both kinds of access with allow and
 * refuse answers. Further tests check titles, presenting over an already presented screen, the
 * case with no key window, and the environment variable that answers without an alert.
 */
#include "platform/permission/LocationPermissionAlert.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "ScopedEnvironmentVariable.h"
#include "ScopedScriptedLocation.h"
#include "platform/foundation/MainQueue.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

using platform::AuthorizationKind;
using platform::LocationPermissionAlert;

namespace {

class LocationPermissionAlertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
  }

  // Asks as a location manager does and waits for the alert on the top screen.
  std::shared_ptr<UIAlertController> ask(AuthorizationKind kind,
                                         const std::shared_ptr<UIViewController>& top) {
    location.services().requestAuthorization(kind);
    // The queue runs until something is presented on top or two seconds pass. The cast therefore
    // yields null both on time-out and when what was presented is not an alert.
    platform::MainQueue::main().runUntil([&] { return top->presentedViewController() != nullptr; },
                                         std::chrono::seconds(2));
    return std::dynamic_pointer_cast<UIAlertController>(top->presentedViewController());
  }

  // Every test starts with the status not determined.
  platform::ScopedScriptedLocation location{kCLAuthorizationStatusNotDetermined};
  std::shared_ptr<UIViewController> screen = std::make_shared<UIViewController>();
  std::shared_ptr<UINavigationController> nav =
      UINavigationController::initWithRootViewController(screen);
  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};

struct Case {
  const char* name;
  AuthorizationKind kind;
  const char* usageText;
  const char* button;
  CLAuthorizationStatus expected;
};

const Case kCases[] = {
    {"AlwaysAllowed", AuthorizationKind::Always, "定位您所在的城市", "好",
     kCLAuthorizationStatusAuthorizedAlways},
    {"WhenInUseAllowed", AuthorizationKind::WhenInUse, "显示您的地址", "好",
     kCLAuthorizationStatusAuthorizedWhenInUse},
    {"AlwaysRefused", AuthorizationKind::Always, "定位您所在的城市", "不允许",
     kCLAuthorizationStatusDenied},
    {"WhenInUseRefusedWithoutUsageText", AuthorizationKind::WhenInUse, "", "不允许",
     kCLAuthorizationStatusDenied},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const Case& row, std::ostream* out) {
  *out << row.name;
}

class LocationPermissionAlertCaseTest : public LocationPermissionAlertTest,
                                        public ::testing::WithParamInterface<Case> {};

TEST_P(LocationPermissionAlertCaseTest, AlertShowsTheTextAndTheAnswerIsKept) {
  const auto& row = GetParam();
  // The prompter is given the app name that the expected title is built from.
  location.services().setPrompter(LocationPermissionAlert::prompter("天气"));
  location.services().setUsageDescription(row.kind, row.usageText);

  const auto alert = ask(row.kind, nav);
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), LocationPermissionAlert::title(row.kind, "天气"));
  // An empty usage text is replaced by the placeholder message.
  EXPECT_EQ(alert->message(),
            *row.usageText ? row.usageText : LocationPermissionAlert::kPlaceholderMessage);
  ASSERT_EQ(alert->actions().size(), 2u);
  EXPECT_EQ(alert->actions()[0]->title(), "不允许");
  EXPECT_EQ(alert->actions()[1]->title(), "好");
  // The status must stay undetermined while the alert is open; only the tap settles it.
  EXPECT_EQ(location.services().authorizationStatus(), kCLAuthorizationStatusNotDetermined);

  ASSERT_TRUE(alert->tapActionWithTitle(row.button));
  EXPECT_EQ(location.services().authorizationStatus(), row.expected);
  // After the tap, the alert is dismissed and the service no longer reports a prompt as showing.
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_FALSE(location.services().promptShowing());
}

INSTANTIATE_TEST_SUITE_P(Table, LocationPermissionAlertCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LocationPermissionAlertTest, TitlesNameTheAppAndTheKindOfAccess) {
  EXPECT_EQ(LocationPermissionAlert::title(AuthorizationKind::Always, "天气"),
            "允许“天气”在您并未使用该应用时访问您的位置吗？");
  EXPECT_EQ(LocationPermissionAlert::title(AuthorizationKind::WhenInUse, "天气"),
            "允许“天气”在您使用该应用时访问您的位置吗？");
}

TEST_F(LocationPermissionAlertTest, AlertGoesOverAScreenThatIsAlreadyPresented) {
  location.services().setPrompter(LocationPermissionAlert::prompter());
  auto sheet = std::make_shared<UIViewController>();
  nav->presentViewControllerAnimatedCompletion(sheet, false, nullptr);

  const auto alert = ask(AuthorizationKind::Always, sheet);
  ASSERT_TRUE(alert);
  // The alert goes on top of the sheet, so the sheet is still what the navigation controller
  // presents.
  EXPECT_EQ(nav->presentedViewController(), sheet);
  alert->tapActionWithTitle("好");
  EXPECT_EQ(sheet->presentedViewController(), nullptr);
  EXPECT_EQ(location.services().authorizationStatus(), kCLAuthorizationStatusAuthorizedAlways);
}

TEST(LocationPermissionAlertWithoutWindowTest, QuestionStaysOpen) {
  platform::ScopedScriptedLocation location{kCLAuthorizationStatusNotDetermined};
  // This test has no fixture, so there is no key window and nowhere to present the prompt. The
  // request stays undetermined after the queued work runs.
  ASSERT_EQ(UIWindow::keyWindow(), nullptr);
  location.services().setPrompter(LocationPermissionAlert::prompter());
  location.services().requestAuthorization(AuthorizationKind::Always);
  // The prompt is shown from the main queue.
  EXPECT_GE(platform::MainQueue::main().runPending(), 1u);
  EXPECT_EQ(location.services().authorizationStatus(), kCLAuthorizationStatusNotDetermined);
}

TEST_F(LocationPermissionAlertTest, InstalledUnlessTheMachineSettingsAnswer) {
  {
    // With the variable set to deny, the request presents no alert. The status is reset afterwards
    // so that the second half starts undetermined.
    ScopedEnvironmentVariable answer("WEATHER_LOCATION_PERMISSION", "deny");
    LocationPermissionAlert::install();
    location.services().requestAuthorization(AuthorizationKind::Always);
    EXPECT_GE(platform::MainQueue::main().runPending(), 1u);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    location.services().setAuthorizationStatus(kCLAuthorizationStatusNotDetermined);
  }
  // With the variable unset, install leaves the request to the alert, which must then appear.
  ScopedEnvironmentVariable unanswered("WEATHER_LOCATION_PERMISSION", nullptr);
  LocationPermissionAlert::install();
  EXPECT_TRUE(ask(AuthorizationKind::Always, nav));
}

}  // namespace
