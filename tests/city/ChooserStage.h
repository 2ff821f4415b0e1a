#pragma once

#include <filesystem>
#include <memory>

#include "ScopedMainBundle.h"
#include "ScopedScriptedLocation.h"
#include "ScopedShareLocation.h"
#include "city/ChooseCityViewController.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

// Where a presenter opens the city chooser, as the home and weather screens
// do: `packageFolder` served as the application package, location scripted
// (so that no position source of the machine takes part), a navigation
// controller over a plain home screen in a 375 x 667 window. The package and
// the location singleton are put back when it goes. Used by the tests and
// the benchmarks alike, so it needs no test framework.
class ChooserStage {
 public:
  explicit ChooserStage(const std::filesystem::path& packageFolder);
  ChooserStage(const ChooserStage&) = delete;
  ChooserStage& operator=(const ChooserStage&) = delete;

  // Makes a chooser, gives it `selectCity` and pushes it, animated.
  std::shared_ptr<ChooseCityViewController> open(
      ChooseCityViewController::SelectCityBlock selectCity);

  platform::ScopedMainBundle bundle;
  platform::ScopedScriptedLocation location;
  ScopedShareLocation shareLocation;
  std::shared_ptr<UIViewController> home = std::make_shared<UIViewController>();
  std::shared_ptr<UINavigationController> nav =
      UINavigationController::initWithRootViewController(home);
  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
};
