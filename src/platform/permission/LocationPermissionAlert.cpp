/*
 * Builds the location permission alert and gives it to the shared location services as their
 * prompter. The prompter, called with a prompt and a reply, finds the topmost presented screen of
 * the key window and presents an alert whose two buttons call the reply with false or true. When
 * no screen is found it only logs, and the reply is not called.
 */
#include "platform/permission/LocationPermissionAlert.h"

#include <memory>

#include "platform/corelocation/LocationSettings.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIWindow.h"

namespace platform {
namespace {

// The screen on top of everything the key window shows: alerts go there, as
// a screen that already presents another cannot present.
std::shared_ptr<UIViewController> topScreen() {
  const auto window = UIWindow::keyWindow();
  auto top = window ? window->rootViewController() : nullptr;
  while (top && top->presentedViewController()) {
    top = top->presentedViewController();
  }
  return top;
}

std::shared_ptr<UIAlertController> makeAlert(const AuthorizationPrompt& prompt,
                                             const std::string& appName,
                                             const AuthorizationReply& reply) {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      LocationPermissionAlert::title(prompt.kind, appName),
      LocationPermissionAlert::message(prompt), UIAlertControllerStyleAlert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      LocationPermissionAlert::kDenyTitle, UIAlertActionStyleCancel,
      [reply](const std::shared_ptr<UIAlertAction>&) { reply(false); }));
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      LocationPermissionAlert::kAllowTitle, UIAlertActionStyleDefault,
      [reply](const std::shared_ptr<UIAlertAction>&) { reply(true); }));
  return alert;
}

}  // namespace

std::string LocationPermissionAlert::title(AuthorizationKind kind, const std::string& appName) {
  // Always selects the first phrase; every other kind gets the second.
  const std::string when =
      kind == AuthorizationKind::Always ? "在您并未使用该应用时" : "在您使用该应用时";
  return "允许“" + appName + "”" + when + "访问您的位置吗？";
}

std::string LocationPermissionAlert::message(const AuthorizationPrompt& prompt) {
  // An empty message in the prompt counts as absent and falls back to the placeholder.
  return prompt.message.empty() ? kPlaceholderMessage : prompt.message;
}

AuthorizationPrompter LocationPermissionAlert::prompter(std::string appName) {
  return [appName = std::move(appName)](const AuthorizationPrompt& prompt,
                                        AuthorizationReply reply) {
    const auto top = topScreen();
    if (!top) {
      NSLog("No window to ask for the location permission in; it stays undecided.");
      return;
    }
    top->presentViewControllerAnimatedCompletion(makeAlert(prompt, appName, reply), true, nullptr);
  };
}

void LocationPermissionAlert::install() {
  // A stored answer leaves the services' prompter untouched.
  if (LocationSettings::load().permissionAnswer) {
    return;
  }
  LocationServices::shared()->setPrompter(prompter());
}

}  // namespace platform
