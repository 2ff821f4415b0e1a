/*
 * Implements the sign-up screen. regiest reads three outlets, fills a new user from the account
 * client and signs up in the background. signUpDidComplete pushes the user information screen on
 * success. For a code listed in kSignUpRefusals, it stores that code's message in ErrorInfo_ and
 * shows it in the notice alert. The storyboard reaches the outlets and actions through the static
 * binding tables at the end.
 */
#include "accounts/regiestVC.h"

#include <array>
#include <utility>

#include "accounts/FieldText.h"
#include "accounts/NoticeAlert.h"
#include "platform/accounts/UserAccountClient.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"

namespace {

// Tested in this order; other codes are passed over without a word.
constexpr std::array<std::pair<std::int64_t, const char*>, 5> kSignUpRefusals = {{
    {125, "请检查邮箱填写是否正确"},
    {202, "用户名已被占用"},
    {218, "请填写密码"},
    {217, "请填写账号"},
    {203, "该邮箱已被占用"},
}};

}  // namespace

void regiestVC::viewDidLoad() {
  UIViewController::viewDidLoad();
}

void regiestVC::regiest(const std::shared_ptr<UIView>&) {
  const auto username = fieldText(usernameLabel());
  const auto password = fieldText(userpasswordLabel());
  const auto email = fieldText(userEmailLabel());
  // All three outlets must be connected, or no user is made and nothing is sent. Empty texts are
  // still sent.
  if (!username || !password || !email) {
    return;
  }
  auto user = UserAccountClient::newUser();
  user->setUsername(*username);
  user->setPassword(*password);
  user->setEmail(*email);
  // The request in flight holds the screen until its answer has been handled.
  auto self = std::static_pointer_cast<regiestVC>(shared_from_this());
  // self keeps the screen alive until signUpDidComplete has run. Only the error code is passed on.
  UserAccountClient::signUpInBackground(
      user, [self](bool, const std::optional<AccountError>& error) {
        self->signUpDidComplete(error ? std::optional(error->code) : std::nullopt);
      });
}

// Does nothing.
void regiestVC::telePhoneRegiest(const std::shared_ptr<UIView>&) {}

// Shows whatever ErrorInfo_ holds at the time. signUpDidComplete sets it just before calling.
void regiestVC::alert() {
  showNoticeAlert(*this, ErrorInfo_);
}

void regiestVC::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
}

void regiestVC::signUpDidComplete(const std::optional<std::int64_t>& errorCode) {
  if (!errorCode) {
    auto board = storyboard();
    auto info = board ? board->instantiateViewControllerWithIdentifier("userinfoVC") : nullptr;
    // With no storyboard, no navigation controller or no "userinfoVC" screen, a success leaves the
    // screen as it is.
    if (auto navigation = navigationController(); navigation && info) {
      navigation->pushViewControllerAnimated(info, true);
    }
    // Returning here skips the refusal table on success.
    return;
  }
  // A linear scan where the first matching code wins. Code 218 stops at the third entry. A code
  // that is not listed leaves ErrorInfo_ unchanged and shows nothing.
  for (const auto& [code, message] : kSignUpRefusals) {
    if (code == *errorCode) {
      ErrorInfo_ = message;
      alert();
      return;
    }
  }
}

// Only these three keys are bound to outlets.
void regiestVC::setValueForKey(const platform::KeyValue& value, const std::string& key) {
  static const platform::KeyBinding<regiestVC> outlets[] = {
      platform::outletBinding("usernameLabel", &regiestVC::usernameLabel_),
      platform::outletBinding("userpasswordLabel", &regiestVC::userpasswordLabel_),
      platform::outletBinding("userEmailLabel", &regiestVC::userEmailLabel_),
  };
  setValueForKeyFromBindings<regiestVC>(outlets, value, key);
}

platform::ControlAction regiestVC::actionForSelector(const std::string& selector) {
  static const platform::ActionBinding<regiestVC> actions[] = {
      platform::actionBinding<regiestVC>("regiest:", &regiestVC::regiest),
      platform::actionBinding<regiestVC>("telePhoneRegiest:", &regiestVC::telePhoneRegiest),
  };
  // shared_from_this requires the screen to be owned by a shared_ptr when actions are looked up.
  return platform::findAction<regiestVC>(
      actions, std::static_pointer_cast<regiestVC>(shared_from_this()), selector);
}
