#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIAlertAction.h"
#include "platform/uikit/UIViewController.h"

enum UIAlertControllerStyle : long {
  UIAlertControllerStyleActionSheet = 0,
  UIAlertControllerStyleAlert = 1,
};

// A modal alert: title, message and a row of action buttons on a box in the
// middle of a dimmed screen. Its view tree carries labels and buttons like
// any screen's, so the painter and the window's taps need nothing special.
class UIAlertController : public UIViewController {
 public:
  static constexpr double kWidth = 270;
  static constexpr double kButtonHeight = 44;

  UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                    UIAlertControllerStyle style);
  static std::shared_ptr<UIAlertController> alertControllerWithTitleMessagePreferredStyle(
      std::optional<std::string> title, std::optional<std::string> message,
      UIAlertControllerStyle style) {
    return std::make_shared<UIAlertController>(std::move(title), std::move(message), style);
  }

  const char* className() const override { return "UIAlertController"; }

  const std::optional<std::string>& message() const { return message_; }
  UIAlertControllerStyle preferredStyle() const { return style_; }
  void addAction(const std::shared_ptr<UIAlertAction>& action);
  const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return actions_; }

  // A person's tap on an action's button: the alert is dismissed, then the
  // action's handler runs. Answers whether there was such an enabled action.
  bool tapActionAtIndex(std::size_t index);
  bool tapActionWithTitle(const std::string& title);

 protected:
  void loadView() override;

 private:
  void buildContent();

  std::optional<std::string> message_;
  UIAlertControllerStyle style_;
  std::vector<std::shared_ptr<UIAlertAction>> actions_;
};
