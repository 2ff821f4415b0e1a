#include "platform/uikit/UIButton.h"

#include "platform/uikit/ViewTreeDump.h"

UIButton::UIButton(CGRect frame) : UIView(frame) {}

std::optional<std::string> UIButton::titleForState(UIControlState) const {
  return title_;
}

void UIButton::setTitleForState(std::optional<std::string> title, UIControlState) {
  title_ = std::move(title);
}

void UIButton::addAction(Action action, UIControlEvents events) {
  if (action && (events & UIControlEventTouchUpInside) != 0) {
    actions_.push_back(std::move(action));
  }
}

void UIButton::tap() {
  if (!enabled_ || isHidden()) {
    return;
  }
  const auto self = std::static_pointer_cast<UIButton>(shared_from_this());
  // Copy: an action may add actions or drop the button.
  const auto actions = actions_;
  for (const Action& action : actions) {
    action(self);
  }
}

bool UIButton::handleTap(CGPoint) {
  tap();
  return true;
}

void UIButton::describe(std::string& out) const {
  UIView::describe(out);
  out += " title=" + platform::formatText(title_);
  out += " color=" + platform::formatColor(titleColor_);
  out += " font=" + platform::formatFont(titleFont_);
  if (!enabled_) {
    out += " disabled";
  }
}
