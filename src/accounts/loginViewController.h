#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/share/SocialResponses.h"
#include "platform/uikit/UIViewController.h"

// The platform profile screen, made by the storyboard: each button asks the
// share kit for the user's profile on QQ, WeChat or Sina Weibo and writes the
// answer to the log. It shows nothing and keeps nothing.
class loginViewController : public UIViewController {
 public:
  const char* className() const override { return "loginViewController"; }

  void viewDidLoad() override;
  // Profile requests for QQ (4), WeChat (1) and Sina Weibo (0).
  void qqlogin(const std::shared_ptr<UIView>& sender);
  void wechatlogin(const std::shared_ptr<UIView>& sender);
  void sinaLogin(const std::shared_ptr<UIView>& sender);
  void didReceiveMemoryWarning() override;

  platform::ControlAction actionForSelector(const std::string& selector) override;

  // The log text of a profile: "name: …\n icon: …\n gender: …\n", a missing
  // value written as the log writes one.
  static std::string profileText(const std::shared_ptr<const SocialUserProfile>& result);

 private:
  void requestProfile(std::int64_t platformType);
};
