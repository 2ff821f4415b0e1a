#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "FakeWeatherService.h"
#include "RecordingShareClient.h"
#include "ScopedMainBundle.h"
#include "ScopedScriptedLocation.h"
#include "ScopedShareLocation.h"
#include "ScopedSocialManager.h"
#include "ScopedStandardDefaults.h"
#include "ScopedWeatherServiceHost.h"
#include "TempDir.h"
#include "accounts/loginVC.h"
#include "accounts/loginViewController.h"
#include "accounts/regiestVC.h"
#include "accounts/userinfoViewController.h"
#include "city/ChooseCityViewController.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "weather/ViewController.h"
#include "weather/weatherViewController.h"

namespace screenfixture {

// Escaped names of the fixture's cities.
inline constexpr const char* kBeijing = "%E5%8C%97%E4%BA%AC";
inline constexpr const char* kShanghai = "%E4%B8%8A%E6%B5%B7";

// A reply of the weather service whose texts all carry `tag`, so that a test
// tells which reply is on show.
std::string replyBody(const std::string& tag);

// The home and weather screens as the app shows them: the shipped main
// storyboard in a key window, a small city table, the fake weather service,
// scripted location and geocoder, and the share kit with platforms 1, 4 and 0
// registered and a recording client for WeChat. The log is captured.
class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest();

  // The navigation controller of the storyboard's first scene, in the window.
  const std::shared_ptr<UINavigationController>& nav() const { return nav_; }
  std::shared_ptr<ViewController> home() const;
  std::shared_ptr<UIViewController> top() const { return nav_->topViewController(); }

  // As the home screen's query does: the storyboard's weather screen with
  // `name` set by key, pushed.
  std::shared_ptr<weatherViewController> pushWeather(const std::string& name);
  // The chooser on top, or none.
  std::shared_ptr<ChooseCityViewController> chooserOnTop() const;
  // Taps the chooser's row of the city named `name`.
  void tapCity(ChooseCityViewController& chooser, const std::string& name) const;
  // Lets the window and the navigation stack go; home() is gone after.
  void dropNavigation();
  // Taps the middle of a view, as a person does.
  bool tap(const std::shared_ptr<UIView>& view) const;
  // Runs the main queue until `done` holds (or ten seconds pass).
  static bool runUntil(const std::function<bool()>& done);
  // Runs the main queue until every reply of the service has been shown.
  bool runUntilRequests(std::size_t count) const;

  TempDir dir;
  platform::ScopedMainBundle bundle;
  platform::ScopedStandardDefaults defaults{dir.path()};
  platform::ScopedClassRegistration<ViewController, UIViewController> homeClass{"ViewController"};
  platform::ScopedClassRegistration<weatherViewController, UIViewController> weatherClass{
      "weatherViewController"};
  // The storyboard's account scenes, which the home screen leads to.
  platform::ScopedClassRegistration<loginVC, UIViewController> loginClass{"loginVC"};
  platform::ScopedClassRegistration<regiestVC, UIViewController> signUpClass{"regiestVC"};
  platform::ScopedClassRegistration<userinfoViewController, UIViewController> userInfoClass{
      "userinfoViewController"};
  platform::ScopedClassRegistration<loginViewController, UIViewController> profileClass{
      "loginViewController"};
  platform::ScopedScriptedLocation location;
  platform::ScopedSocialManager share;
  std::shared_ptr<RecordingShareClient> wechat = std::make_shared<RecordingShareClient>();
  FakeWeatherService service;
  ScopedWeatherServiceHost serviceHost{service.host()};
  platform::ScopedLogCapture log;
  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
  // Forgotten before the window and the scopes above, with the requests that
  // hold screens.
  ScopedShareLocation sharedLocation;

 private:
  std::shared_ptr<UINavigationController> nav_;
};

}  // namespace screenfixture

namespace screenfixture {

// A phone-like layout: every visible view inside its parent, no two visible
// siblings overlapping, every text at least 12 points and fitting its view.
void expectReadableLayout(const UIView& root);

}  // namespace screenfixture
