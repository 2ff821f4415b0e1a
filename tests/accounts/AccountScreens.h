#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "AccountTestEnvironment.h"
#include "SceneButtons.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"

// The account screens as the storyboard makes them (scenes registered in code
// here: fields, labels and buttons connected to the outlets and actions), in
// a navigation controller on a window, against the fake account service.
class AccountScreens : public testing::Test {
 protected:
  AccountScreens();

  // Makes the scene by identifier ("regiest", "login", "userinfoVC") and
  // pushes it, as a segue does.
  template <class Screen>
  std::shared_ptr<Screen> open(const std::string& identifier) {
    auto screen = std::dynamic_pointer_cast<Screen>(
        board->instantiateViewControllerWithIdentifier(identifier));
    EXPECT_TRUE(screen) << identifier;
    nav->pushViewControllerAnimated(screen, true);
    return screen;
  }

  // Runs the main queue until every account request has been answered.
  static void settle();

  // The alert `screen` presents, if any.
  static std::shared_ptr<UIAlertController> alertOf(UIViewController& screen);
  // `screen` presents the notice alert with `message`; the person closes it.
  static void expectNoticeAlertThenClose(UIViewController& screen, const std::string& message);

  AccountTestEnvironment environment;
  std::shared_ptr<UIStoryboard> board = std::make_shared<UIStoryboard>();
  std::shared_ptr<UIViewController> home = std::make_shared<UIViewController>();
  std::shared_ptr<UINavigationController> nav =
      UINavigationController::initWithRootViewController(home);
  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};
