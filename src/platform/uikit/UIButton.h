#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/TargetAction.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"

enum UIControlState : unsigned long {
  UIControlStateNormal = 0,
  UIControlStateHighlighted = 1UL << 0,
  UIControlStateDisabled = 1UL << 1,
  UIControlStateSelected = 1UL << 2,
};
enum UIControlEvents : unsigned long { UIControlEventTouchUpInside = 1UL << 6 };
enum UIControlContentHorizontalAlignment : long {
  UIControlContentHorizontalAlignmentCenter = 0,
  UIControlContentHorizontalAlignmentLeft = 1,
  UIControlContentHorizontalAlignmentRight = 2,
};

// A button with a title that sends its actions when a person taps it. While
// a finger holds it, it is highlighted; titles and title colours may differ
// per state, and a state without its own falls back to the normal one.
class UIButton : public UIView {
 public:
  using Action = std::function<void(const std::shared_ptr<UIButton>&)>;

  explicit UIButton(CGRect frame = CGRectZero);
  const char* className() const override { return "UIButton"; }

  std::optional<std::string> titleForState(UIControlState state) const;
  void setTitleForState(std::optional<std::string> title, UIControlState state);
  // The colour of the title in the normal state.
  const UIColor& titleColor() const { return titleColorForState(UIControlStateNormal); }
  const UIColor& titleColorForState(UIControlState state) const;
  // The colour the title shows in now: the state's own, or else the normal
  // one faded while held and grey while disabled.
  UIColor currentTitleColor() const;
  void setTitleColorForState(const UIColor& color, UIControlState state);
  const UIFont& titleFont() const { return titleFont_; }
  void setTitleFont(const UIFont& font) { titleFont_ = font; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
  // The state the button shows now: disabled, or highlighted while held.
  UIControlState state() const;
  UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return alignment_; }
  void setContentHorizontalAlignment(UIControlContentHorizontalAlignment alignment) {
    alignment_ = alignment;
  }
  const UIEdgeInsets& contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(const UIEdgeInsets& insets) { contentInsets_ = insets; }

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
  bool handlesTouches() const override { return true; }
  void touchBegan(CGPoint point) override;
  void touchEnded() override;
  bool handleTap(CGPoint point) override;
  // The background, then the title of the current state on one line.
  void draw(platform::DisplayList& list, const CGRect& rect) const override;
  void describe(std::string& out) const override;

 private:
  std::map<unsigned long, std::string> titles_;
  std::map<unsigned long, UIColor> titleColors_;
  UIFont titleFont_ = UIFont::systemFontOfSize(17);
  bool enabled_ = true;
  bool highlighted_ = false;
  UIControlContentHorizontalAlignment alignment_ = UIControlContentHorizontalAlignmentCenter;
  UIEdgeInsets contentInsets_;
  std::vector<Action> actions_;
};
