#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIResponder.h"

class UIViewController;
class UIWindow;

// The application object: made at launch, it makes the delegate by class
// name, shows the main storyboard that the property list names in a key
// window, and hands the delegate its launch, its lifecycle and every URL the
// system opens in the application. One per process; main thread only.
class UIApplication : public UIResponder, public std::enable_shared_from_this<UIApplication> {
 public:
  static constexpr const char* kLaunchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";
  static constexpr const char* kMainStoryboardFileKey = "UIMainStoryboardFile";

  // The launched application; none before launch and after terminate().
  static std::shared_ptr<UIApplication> sharedApplication();

  // What UIApplicationMain does before its run loop, in the platform's order:
  // makes the application (the class registered as `principalClassName`, or
  // UIApplication) and the delegate (the class registered as
  // `delegateClassName`); makes a window with the main storyboard's first
  // screen and gives it to the delegate; sends the delegate its launch; makes
  // the window key and visible; delivers `url` through the delegate's URL
  // callback when the launch answered yes; and tells the delegate it is
  // active. None, with a log line, when a class is unknown.
  static std::shared_ptr<UIApplication> launch(const std::optional<std::string>& principalClassName,
                                               const std::string& delegateClassName,
                                               const std::optional<std::string>& url);

  // The application ends: the delegate is told, the window and the shared
  // application are let go.
  void terminate();

  std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_; }
  std::shared_ptr<UIWindow> keyWindow() const { return window_; }

  // The system opens `url` in the application (a platform's app calling
  // back): the delegate's URL callback answers whether it was handled.
  bool openURLFromSystem(const std::string& url,
                         const std::optional<std::string>& sourceApplication = std::nullopt);

  // The URL among command-line arguments: the first argument that begins
  // with a URL scheme and a colon, as the desktop passes a callback URL.
  static std::optional<std::string> urlFromArguments(int argc, char** argv);

 private:
  void showMainStoryboard();

  std::shared_ptr<UIApplicationDelegate> delegate_;
  std::shared_ptr<UIWindow> window_;
  std::shared_ptr<UIViewController> firstScreen_;
};
