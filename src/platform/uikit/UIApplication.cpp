/*
 * Runs the launch sequence and keeps the single shared application in a process slot. launch makes
 * the application and the delegate through the class registry, stores the application, builds the
 * window from the main storyboard, sends the delegate its launch, then attaches the first screen,
 * shows the window, delivers any launch URL and reports the application active. terminate tells
 * the delegate and clears the window and the slot; openURLFromSystem forwards later URLs to the
 * delegate.
 */
#include "platform/uikit/UIApplication.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/ProcessSlot.h"
#include "platform/foundation/URLScheme.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"

namespace {

platform::ProcessSlot<std::shared_ptr<UIApplication>>& sharedSlot() {
  static platform::ProcessSlot<std::shared_ptr<UIApplication>> application;
  return application;
}

}  // namespace

std::shared_ptr<UIApplication> UIApplication::sharedApplication() {
  return sharedSlot().get();
}

std::shared_ptr<UIApplication> UIApplication::launch(
    const std::optional<std::string>& principalClassName, const std::string& delegateClassName,
    const std::optional<std::string>& url) {
  // An unregistered principal class gives null, and the launch stops before anything is stored.
  auto application = principalClassName
                         ? platform::ClassRegistry::makeInstance<UIApplication>(*principalClassName)
                         : std::make_shared<UIApplication>();
  if (!application) {
    NSLog("Unable to instantiate the UIApplication subclass instance. No class named " +
          principalClassName.value_or("") + " is loaded.");
    return nullptr;
  }
  application->delegate_ =
      platform::ClassRegistry::makeInstance<UIApplicationDelegate>(delegateClassName);
  if (!application->delegate_) {
    NSLog("Unable to instantiate the UIApplication delegate instance. No class named " +
          delegateClassName + " is loaded.");
    return nullptr;
  }
  // Stored before the storyboard is shown and before any delegate callback, so sharedApplication
  // already answers during them.
  sharedSlot().set(application);
  application->showMainStoryboard();

  // With no URL the options are an empty object rather than null.
  auto options = nlohmann::json::object();
  if (url) {
    options[kLaunchOptionsURLKey] = *url;
  }
  const bool launched =
      application->delegate_->applicationDidFinishLaunchingWithOptions(application, options);
  // The first screen's view loads only now, after the delegate's launch, as
  // the platform shows the window once the launch has finished.
  if (application->window_) {
    // firstScreen_ is moved out, so afterwards the window alone holds the first screen; when there
    // was none, the window is given null.
    application->window_->setRootViewController(std::move(application->firstScreen_));
    application->window_->makeKeyAndVisible();
  }
  // The launch URL reaches the delegate only when its launch answered yes.
  if (url && launched) {
    application->openURLFromSystem(*url);
  }
  application->delegate_->applicationDidBecomeActive(application);
  return application;
}

void UIApplication::showMainStoryboard() {
  const auto name = NSBundle::mainBundle()->objectForInfoDictionaryKey(kMainStoryboardFileKey);
  // Without a storyboard name no window is made, so launch skips showing one and the delegate gets
  // no window.
  if (!name.is_string()) {
    NSLog("The property list names no main storyboard; the application shows nothing.");
    return;
  }
  const auto storyboard = UIStoryboard::storyboardWithName(name.get<std::string>());
  // A missing storyboard and one with no initial screen both leave firstScreen_ null; the window
  // is still made and handed to the delegate.
  firstScreen_ = storyboard ? storyboard->instantiateInitialViewController() : nullptr;
  if (!firstScreen_) {
    NSLog("The main storyboard has no first screen; the application shows nothing.");
  }
  window_ = std::make_shared<UIWindow>();
  delegate_->setWindow(window_);
}

void UIApplication::terminate() {
  // Keeps the application alive while the delegate is told and the slot below is cleared.
  const auto self = shared_from_this();
  if (delegate_) {
    delegate_->applicationWillResignActive(self);
    delegate_->applicationWillTerminate(self);
  }
  window_.reset();
  // Clears the slot only if it still holds this application, so terminating an older one leaves a
  // newer one in place.
  sharedSlot().apply([&](std::shared_ptr<UIApplication>& shared) {
    if (shared == self) {
      shared.reset();
    }
  });
}

bool UIApplication::openURLFromSystem(const std::string& url,
                                      const std::optional<std::string>& sourceApplication) {
  // An application without a delegate, such as one not made by launch, handles no URL.
  if (!delegate_) {
    return false;
  }
  return delegate_->applicationOpenURLSourceApplicationAnnotation(
      shared_from_this(), url, sourceApplication, nlohmann::json());
}

std::optional<std::string> UIApplication::urlFromArguments(int argc, char** argv) {
  // argv[0] is skipped; the first later argument that has a scheme wins, and the rest are ignored.
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != nullptr && platform::schemeOfURL(argv[i])) {
      return std::string(argv[i]);
    }
  }
  return std::nullopt;
}
