#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

// The sign-up screen, made by the storyboard: user name, password and e-mail
// address go to the user-account client; a success opens the user
// information screen, and five refusals of the service are told in the
// notice alert.
class regiestVC : public UIViewController {
 public:
  const char* className() const override { return "regiestVC"; }

  void viewDidLoad() override;
  // Signs a new user up with the three fields' texts as typed.
  void regiest(const std::shared_ptr<UIView>& sender);
  // Does nothing.
  void telePhoneRegiest(const std::shared_ptr<UIView>& sender);
  // Presents the notice alert with the text ErrorInfo holds.
  void alert();
  void didReceiveMemoryWarning() override;

  // The storyboard connects the outlets and actions by name.
  void setValueForKey(const platform::KeyValue& value, const std::string& key) override;
  platform::ControlAction actionForSelector(const std::string& selector) override;

  std::shared_ptr<UITextField> usernameLabel() const { return usernameLabel_.lock(); }
  void setUsernameLabel(const std::shared_ptr<UITextField>& field) { usernameLabel_ = field; }
  std::shared_ptr<UITextField> userpasswordLabel() const { return userpasswordLabel_.lock(); }
  void setUserpasswordLabel(const std::shared_ptr<UITextField>& field) {
    userpasswordLabel_ = field;
  }
  std::shared_ptr<UITextField> userEmailLabel() const { return userEmailLabel_.lock(); }
  void setUserEmailLabel(const std::shared_ptr<UITextField>& field) { userEmailLabel_ = field; }
  // The message of the last refusal told; absent until the first.
  const std::optional<std::string>& ErrorInfo() const { return ErrorInfo_; }
  void setErrorInfo(std::optional<std::string> text) { ErrorInfo_ = std::move(text); }

 private:
  void signUpDidComplete(const std::optional<std::int64_t>& errorCode);

  std::weak_ptr<UITextField> usernameLabel_;
  std::weak_ptr<UITextField> userpasswordLabel_;
  std::weak_ptr<UITextField> userEmailLabel_;
  std::optional<std::string> ErrorInfo_;
};
