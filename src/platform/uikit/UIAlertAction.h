/*
 * Holds one alert button's title, style, enabled flag and optional handler; UIAlertController
 * reads these to build each button and to decide whether a tap counts. An action must be owned by
 * a shared_ptr, because running the handler passes shared_from_this().
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

enum UIAlertActionStyle : long {
  UIAlertActionStyleDefault = 0,
  UIAlertActionStyleCancel = 1,
  UIAlertActionStyleDestructive = 2,
};

// One button of an alert. The handler may be empty; it is called with the
// action after the alert has gone.
class UIAlertAction : public std::enable_shared_from_this<UIAlertAction> {
 public:
  using Handler = std::function<void(const std::shared_ptr<UIAlertAction>&)>;

  UIAlertAction(std::optional<std::string> title, UIAlertActionStyle style, Handler handler)
      : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

  static std::shared_ptr<UIAlertAction> actionWithTitleStyleHandler(
      std::optional<std::string> title, UIAlertActionStyle style, Handler handler) {
    return std::make_shared<UIAlertAction>(std::move(title), style, std::move(handler));
  }

  const std::optional<std::string>& title() const { return title_; }
  UIAlertActionStyle style() const { return style_; }
  bool hasHandler() const { return static_cast<bool>(handler_); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // The handler is called through a local copy, so the callable being run does not depend on
  // handler_ during the call; with no handler nothing happens.
  void invokeHandler() {
    if (handler_) {
      const Handler handler = handler_;
      handler(shared_from_this());
    }
  }

 private:
  std::optional<std::string> title_;
  UIAlertActionStyle style_;
  Handler handler_;
  // Starts enabled; UIAlertController builds a disabled action's button disabled and refuses taps
  // on it.
  bool enabled_ = true;
};
