#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class UIApplication;
class UIWindow;

// What the application tells its delegate, on the main thread. Every method
// is optional; the defaults do what the platform does for a delegate without it.
class UIApplicationDelegate {
 public:
  virtual ~UIApplicationDelegate() = default;

  // Launch has finished; `launchOptions` holds UIApplication::kLaunchOptionsURLKey
  // when the application was started to open a URL. Answering false keeps that
  // URL from being delivered.
  virtual bool applicationDidFinishLaunchingWithOptions(
      const std::shared_ptr<UIApplication>& /*application*/,
      const nlohmann::json& /*launchOptions*/) {
    return true;
  }

  // A URL opened in the application. The application calls the first; its
  // default hands the URL to the older second one, as the platform does for a
  // delegate that answers only that.
  virtual bool applicationOpenURLSourceApplicationAnnotation(
      const std::shared_ptr<UIApplication>& application, const std::string& url,
      const std::optional<std::string>& /*sourceApplication*/,
      const nlohmann::json& /*annotation*/) {
    return applicationHandleOpenURL(application, url);
  }
  virtual bool applicationHandleOpenURL(const std::shared_ptr<UIApplication>& /*application*/,
                                        const std::string& /*url*/) {
    return false;
  }

  virtual void applicationWillResignActive(const std::shared_ptr<UIApplication>&) {}
  virtual void applicationDidEnterBackground(const std::shared_ptr<UIApplication>&) {}
  virtual void applicationWillEnterForeground(const std::shared_ptr<UIApplication>&) {}
  virtual void applicationDidBecomeActive(const std::shared_ptr<UIApplication>&) {}
  virtual void applicationWillTerminate(const std::shared_ptr<UIApplication>&) {}

  // The window that shows the main storyboard; the application sets it when
  // it loads the storyboard.
  virtual std::shared_ptr<UIWindow> window() const { return nullptr; }
  virtual void setWindow(std::shared_ptr<UIWindow> /*window*/) {}
};
