#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

// The log-in screen, made by the storyboard: user name and password go to the
// user-account client; a success opens the user information screen, and the
// refusals 210 and 211 are told in the notice alert. It keeps no state but
// its two outlets.
class loginVC : public UIViewController {
 public:
  const char* className() const override { return "loginVC"; }

  // Does nothing.
  void findPwd(const std::shared_ptr<UIView>& sender);
  // Logs in with the two fields' texts as typed.
  void login(const std::shared_ptr<UIView>& sender);
  void viewDidLoad() override;
  void didReceiveMemoryWarning() override;

  // The storyboard connects the outlets and actions by name.
  void setValueForKey(const platform::KeyValue& value, const std::string& key) override;
  platform::ControlAction actionForSelector(const std::string& selector) override;

  std::shared_ptr<UITextField> userNameLabel() const { return userNameLabel_.lock(); }
  void setUserNameLabel(const std::shared_ptr<UITextField>& field) { userNameLabel_ = field; }
  std::shared_ptr<UITextField> userPwdLabel() const { return userPwdLabel_.lock(); }
  void setUserPwdLabel(const std::shared_ptr<UITextField>& field) { userPwdLabel_ = field; }

 private:
  void logInDidComplete(const std::optional<std::int64_t>& errorCode);

  std::weak_ptr<UITextField> userNameLabel_;
  std::weak_ptr<UITextField> userPwdLabel_;
};
