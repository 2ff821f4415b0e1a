#pragma once

#include <memory>
#include <vector>

#include "ScopedMainBundle.h"
#include "ScopedScriptedLocation.h"
#include "ScopedShareLocation.h"
#include "ScopedStandardDefaults.h"
#include "TempDir.h"
#include "city/ChooseCityViewController.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

// The city chooser on a phone-sized key window, pushed on a plain screen as
// the home screen pushes it, over a small city table of its own. Everything
// process-wide it sets (bundle, user defaults, location) comes back when it
// goes.
class ChooserScreen {
 public:
  ChooserScreen();
  ChooserScreen(const ChooserScreen&) = delete;
  ChooserScreen& operator=(const ChooserScreen&) = delete;

  // The city in a row's middle, in window coordinates.
  CGPoint centreOfRow(long section, long row) const;

  TempDir dir;
  platform::ScopedMainBundle bundle{{dir.path()}};
  platform::ScopedStandardDefaults defaults{dir.path()};
  platform::ScopedScriptedLocation location;
  std::shared_ptr<UINavigationController> navigation;
  std::shared_ptr<ChooseCityViewController> chooser;
  std::shared_ptr<UIWindow> window;
  std::vector<std::string> chosen;
  // Declared last, so forgotten first, with the requests that hold the chooser.
  ScopedShareLocation sharedLocation;
};
