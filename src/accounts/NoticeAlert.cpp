/*
 * Builds the notice alert used by the account screens and presents it. Each call makes a new
 * controller, so no alert is shared between showings.
 */
#include "accounts/NoticeAlert.h"

std::shared_ptr<UIAlertController> makeNoticeAlert(const std::optional<std::string>& message) {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "提示", message, UIAlertControllerStyleAlert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      "确定", UIAlertActionStyleDefault, [](const std::shared_ptr<UIAlertAction>&) {}));
  return alert;
}

void showNoticeAlert(UIViewController& screen, const std::optional<std::string>& message) {
  screen.presentViewControllerAnimatedCompletion(makeNoticeAlert(message), true, nullptr);
}
