#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/TargetAction.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"

enum UIControlState : unsigned long { UIControlStateNormal = 0 };
enum UIControlEvents : unsigned long { UIControlEventTouchUpInside = 1UL << 6 };

// A button with a title that sends its actions when a person taps it.
class UIButton : public UIView {
 public:
  using Action = std::function<void(const std::shared_ptr<UIButton>&)>;

  explicit UIButton(CGRect frame = CGRectZero);
  const char* className() const override { return "UIButton"; }

  std::optional<std::string> titleForState(UIControlState state) const;
  void setTitleForState(std::optional<std::string> title, UIControlState state);
  const UIColor& titleColor() const { return titleColor_; }
  void setTitleColorForState(const UIColor& color, UIControlState) { titleColor_ = color; }
  const UIFont& titleFont() const { return titleFont_; }
  void setTitleFont(const UIFont& font) { titleFont_ = font; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // The target is held weakly; `action` is a member function of it taking
  // nothing or the sending button.
  template <typename Target, typename Method>
  void addTargetActionForControlEvents(const std::shared_ptr<Target>& target, Method action,
                                       UIControlEvents events) {
    addAction(platform::bindTargetAction<UIButton>(target, action), events);
  }
  void addAction(Action action, UIControlEvents events = UIControlEventTouchUpInside);

  // A person's tap: the actions run in the order they were added, unless the
  // button is disabled or hidden.
  void tap();
  bool handleTap(CGPoint point) override;
  void describe(std::string& out) const override;

 private:
  std::optional<std::string> title_;
  UIColor titleColor_ = UIColor(0, 0.478, 1, 1);
  UIFont titleFont_ = UIFont::systemFontOfSize(17);
  bool enabled_ = true;
  std::vector<Action> actions_;
};
