/*
 * Implements the platform profile screen. Each of the three actions calls requestProfile with its
 * platform type. requestProfile asks the share manager for the user's profile, passing this screen
 * and a completion that only writes profileText of the answer to the log. Nothing is stored on the
 * screen.
 */
#include "accounts/loginViewController.h"

#include "platform/foundation/NSLog.h"
#include "platform/share/SocialManager.h"
#include "platform/share/SocialPlatformType.h"

namespace {

// How the log writes a missing object.
std::string logValue(const std::optional<std::string>& value) {
  // A missing value is written as "(null)".
  return value.value_or("(null)");
}

// Holds nothing: it only writes to the log, whether the request succeeded or
// not.
void profileDidComplete(const std::shared_ptr<const SocialUserProfile>& result,
                        const std::optional<SocialError>&) {
  // The text is the whole message, never a format: a "%@" in a name stays.
  NSLog(loginViewController::profileText(result));
}

}  // namespace

std::string loginViewController::profileText(
    const std::shared_ptr<const SocialUserProfile>& result) {
  // A null result leaves all three values missing.
  const auto name = result ? result->name : std::nullopt;
  const auto icon = result ? result->iconurl : std::nullopt;
  const auto gender = result ? result->gender : std::nullopt;
  // For example, name "A", no icon and gender "m" give "name: A\n icon: (null)\n gender: m\n".
  return "name: " + logValue(name) + "\n icon: " + logValue(icon) +
         "\n gender: " + logValue(gender) + "\n";
}

void loginViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
}

void loginViewController::qqlogin(const std::shared_ptr<UIView>&) {
  requestProfile(SocialPlatformType_QQ);
}

void loginViewController::wechatlogin(const std::shared_ptr<UIView>&) {
  requestProfile(SocialPlatformType_WechatSession);
}

void loginViewController::sinaLogin(const std::shared_ptr<UIView>&) {
  requestProfile(SocialPlatformType_Sina);
}

void loginViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
}

// The table is static and built once. The same three selectors map to their methods for every
// screen.
platform::ControlAction loginViewController::actionForSelector(const std::string& selector) {
  static const platform::ActionBinding<loginViewController> actions[] = {
      platform::actionBinding<loginViewController>("qqlogin:", &loginViewController::qqlogin),
      platform::actionBinding<loginViewController>("wechatlogin:",
                                                   &loginViewController::wechatlogin),
      platform::actionBinding<loginViewController>("sinaLogin:", &loginViewController::sinaLogin),
  };
  return platform::findAction<loginViewController>(
      actions, std::static_pointer_cast<loginViewController>(shared_from_this()), selector);
}

void loginViewController::requestProfile(std::int64_t platformType) {
  // The completion is a plain function that captures nothing, so it holds no reference to this
  // screen.
  SocialManager::defaultManager()->getUserInfoWithPlatformCurrentViewControllerCompletion(
      platformType, shared_from_this(), profileDidComplete);
}
