#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIResponder.h"

// The application delegate: configures the user-account client and the share
// kit with the build-time settings at launch, and hands every incoming URL to
// the share kit. It holds nothing but the window.
class AppDelegate : public UIResponder, public UIApplicationDelegate {
 public:
  bool applicationOpenURLSourceApplicationAnnotation(
      const std::shared_ptr<UIApplication>& application, const std::string& url,
      const std::optional<std::string>& sourceApplication,
      const nlohmann::json& annotation) override;
  bool applicationHandleOpenURL(const std::shared_ptr<UIApplication>& application,
                                const std::string& url) override;
  bool applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& application,
                                                const nlohmann::json& launchOptions) override;
  void applicationWillResignActive(const std::shared_ptr<UIApplication>& application) override;
  void applicationDidEnterBackground(const std::shared_ptr<UIApplication>& application) override;
  void applicationWillEnterForeground(const std::shared_ptr<UIApplication>& application) override;
  void applicationDidBecomeActive(const std::shared_ptr<UIApplication>& application) override;
  void applicationWillTerminate(const std::shared_ptr<UIApplication>& application) override;

  std::shared_ptr<UIWindow> window() const override { return window_; }
  void setWindow(std::shared_ptr<UIWindow> window) override { window_ = std::move(window); }

 private:
  std::shared_ptr<UIWindow> window_;
};
