#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/TargetAction.h"

enum UIBarButtonItemStyle : long {
  UIBarButtonItemStylePlain = 0,
  UIBarButtonItemStyleBordered = 1,
  UIBarButtonItemStyleDone = 2,
};

// A button of the navigation bar: a title, a style, and a target (held
// weakly) with its action.
class UIBarButtonItem : public std::enable_shared_from_this<UIBarButtonItem> {
 public:
  using Action = std::function<void(const std::shared_ptr<UIBarButtonItem>&)>;

  UIBarButtonItem(std::optional<std::string> title, UIBarButtonItemStyle style, Action action)
      : title_(std::move(title)), style_(style), action_(std::move(action)) {}

  // `action` is a member function of the target taking nothing or the item.
  template <typename Target, typename Method>
  static std::shared_ptr<UIBarButtonItem> initWithTitleStyleTargetAction(
      std::optional<std::string> title, UIBarButtonItemStyle style,
      const std::shared_ptr<Target>& target, Method action) {
    return std::make_shared<UIBarButtonItem>(
        std::move(title), style, platform::bindTargetAction<UIBarButtonItem>(target, action));
  }

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
  UIBarButtonItemStyle style() const { return style_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // A person's tap on the item.
  void tap();

 private:
  std::optional<std::string> title_;
  UIBarButtonItemStyle style_;
  Action action_;
  bool enabled_ = true;
};
