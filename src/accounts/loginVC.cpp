/*
 * Implements the log-in screen. login reads both outlets and hands them to the account client in
 * the background. logInDidComplete then pushes the user information screen on success, or shows a
 * notice for codes 210 and 211. The storyboard reaches the outlets and the two actions through the
 * static binding tables in setValueForKey and actionForSelector.
 */
#include "accounts/loginVC.h"

#include "accounts/FieldText.h"
#include "accounts/NoticeAlert.h"
#include "platform/accounts/UserAccountClient.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"

void loginVC::findPwd(const std::shared_ptr<UIView>&) {}

void loginVC::login(const std::shared_ptr<UIView>&) {
  const auto username = fieldText(userNameLabel());
  const auto password = fieldText(userPwdLabel());
  // A missing outlet stops the request entirely. A connected but empty field is still sent.
  if (!username || !password) {
    return;
  }
  // The request in flight holds the screen until its answer has been handled.
  auto self = std::static_pointer_cast<loginVC>(shared_from_this());
  UserAccountClient::logInInBackground(
      *username, *password,
      [self](const std::shared_ptr<AccountUser>&, const std::optional<AccountError>& error) {
        // Only the error code is passed on; the returned user is dropped.
        self->logInDidComplete(error ? std::optional(error->code) : std::nullopt);
      });
}

void loginVC::viewDidLoad() {
  UIViewController::viewDidLoad();
}

void loginVC::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
}

void loginVC::logInDidComplete(const std::optional<std::int64_t>& errorCode) {
  if (!errorCode) {
    auto board = storyboard();
    // With no storyboard, no navigation controller or no "userinfoVC" screen, a success leaves the
    // screen as it is.
    auto info = board ? board->instantiateViewControllerWithIdentifier("userinfoVC") : nullptr;
    if (auto navigation = navigationController(); navigation && info) {
      navigation->pushViewControllerAnimated(info, true);
    }
  } else if (*errorCode == 210) {
    showNoticeAlert(*this, "账号或者密码错误，请重新输入");
  } else if (*errorCode == 211) {
    showNoticeAlert(*this, "没有该用户，请核对后输入");
  }
}

void loginVC::setValueForKey(const platform::KeyValue& value, const std::string& key) {
  static const platform::KeyBinding<loginVC> outlets[] = {
      platform::outletBinding("userNameLabel", &loginVC::userNameLabel_),
      platform::outletBinding("userPwdLabel", &loginVC::userPwdLabel_),
  };
  setValueForKeyFromBindings<loginVC>(outlets, value, key);
}

platform::ControlAction loginVC::actionForSelector(const std::string& selector) {
  static const platform::ActionBinding<loginVC> actions[] = {
      platform::actionBinding<loginVC>("findPwd:", &loginVC::findPwd),
      platform::actionBinding<loginVC>("login:", &loginVC::login),
  };
  // shared_from_this requires the screen to be owned by a shared_ptr before any action is looked
  // up.
  return platform::findAction<loginVC>(
      actions, std::static_pointer_cast<loginVC>(shared_from_this()), selector);
}
