/*
 * Keeps titles and title colours in maps keyed by control state; a lookup that finds no entry for
 * a state falls back to the normal one, which the constructor seeds for colour. state() derives
 * the shown state from the enabled and highlighted flags, and drawing and the colour choice both
 * go through it. Touches only set and clear the highlight, while handleTap runs tap(), which calls
 * the touch-up-inside actions from a copy of their list.
 */
#include "platform/uikit/UIButton.h"

#include "platform/uikit/DisplayList.h"
#include "platform/uikit/TextLayout.h"
#include "platform/uikit/ViewTreeDump.h"

namespace {

constexpr UIColor kDefaultTitleColor{0, 0.478, 1, 1};
// A held button without a colour of its own fades its title, a disabled one
// greys it, as the platform's system buttons do.
constexpr UIColor kDisabledTitleColor{0.6, 0.6, 0.6, 1};
// Multiplies the normal alpha while held: an opaque normal colour shows at alpha 0.2.
constexpr double kHighlightedAlpha = 0.2;

// Center and any value not listed map to centred text.
platform::TextAlignment textAlignmentOf(UIControlContentHorizontalAlignment alignment) {
  switch (alignment) {
    case UIControlContentHorizontalAlignmentLeft:
      return platform::TextAlignment::Left;
    case UIControlContentHorizontalAlignmentRight:
      return platform::TextAlignment::Right;
    case UIControlContentHorizontalAlignmentCenter:
      break;
  }
  return platform::TextAlignment::Center;
}

}  // namespace

UIButton::UIButton(CGRect frame) : UIView(frame) {
  titleColors_[UIControlStateNormal] = kDefaultTitleColor;
}

// A state without its own title shows the normal title; with neither, the result is nullopt.
std::optional<std::string> UIButton::titleForState(UIControlState state) const {
  auto found = titles_.find(state);
  if (found == titles_.end()) {
    found = titles_.find(UIControlStateNormal);
  }
  return found == titles_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Passing nullopt removes the state's entry, so that state falls back to the normal title again.
void UIButton::setTitleForState(std::optional<std::string> title, UIControlState state) {
  if (title) {
    titles_[state] = std::move(*title);
  } else {
    titles_.erase(state);
  }
}

const UIColor& UIButton::titleColorForState(UIControlState state) const {
  auto found = titleColors_.find(state);
  // The constructor stores a normal colour and nothing erases entries, so at() always finds one.
  return found == titleColors_.end() ? titleColors_.at(UIControlStateNormal) : found->second;
}

void UIButton::setTitleColorForState(const UIColor& color, UIControlState state) {
  titleColors_[state] = color;
}

UIColor UIButton::currentTitleColor() const {
  // An explicit colour for the current state wins; only a missing one is derived from the normal
  // colour.
  const UIControlState now = state();
  if (titleColors_.contains(now)) {
    return titleColors_.at(now);
  }
  const UIColor& normal = titleColorForState(UIControlStateNormal);
  if (now == UIControlStateHighlighted) {
    return UIColor(normal.red(), normal.green(), normal.blue(), normal.alpha() * kHighlightedAlpha);
  }
  return now == UIControlStateDisabled ? kDisabledTitleColor : normal;
}

// Disabled wins over highlighted; Selected is never answered here.
UIControlState UIButton::state() const {
  if (!enabled_) {
    return UIControlStateDisabled;
  }
  return highlighted_ ? UIControlStateHighlighted : UIControlStateNormal;
}

void UIButton::addAction(Action action, UIControlEvents events) {
  // Only touch-up-inside is ever sent, so empty functions and actions for other events are
  // dropped.
  if (action && (events & UIControlEventTouchUpInside) != 0) {
    actions_.push_back(std::move(action));
  }
}

void UIButton::tap() {
  if (!enabled_ || isHidden()) {
    return;
  }
  // shared_from_this requires the button to be owned by a shared_ptr at this point; the pointer
  // also keeps it alive while its actions run.
  const auto self = std::static_pointer_cast<UIButton>(shared_from_this());
  // Copy: an action may add actions or drop the button.
  const auto actions = actions_;
  for (const Action& action : actions) {
    action(self);
  }
}

void UIButton::touchBegan(CGPoint) {
  // A disabled button does not highlight when touched.
  highlighted_ = enabled_;
}

void UIButton::touchEnded() {
  highlighted_ = false;
}

// Reports the tap as handled even when the button is disabled or hidden and tap() does nothing.
bool UIButton::handleTap(CGPoint) {
  tap();
  return true;
}

void UIButton::draw(platform::DisplayList& list, const CGRect& rect) const {
  UIView::draw(list, rect);
  const UIControlState now = state();
  const auto title = titleForState(now);
  if (!title || title->empty()) {
    return;
  }
  // The insets shrink the text box: a 70-point-wide button with a left inset of 18 leaves 52
  // points, and the title is truncated to that width.
  const CGRect box = UIEdgeInsetsInsetRect(rect, contentInsets_);
  list.drawText({box, platform::truncateText(*title, titleFont_, box.size.width), titleFont_,
                 currentTitleColor(), textAlignmentOf(alignment_), 1});
}

void UIButton::describe(std::string& out) const {
  UIView::describe(out);
  // Reports the normal title and colour, whatever state the button is in, plus flags for disabled
  // and held.
  out += " title=" + platform::formatText(titleForState(UIControlStateNormal));
  out += " color=" + platform::formatColor(titleColor());
  out += " font=" + platform::formatFont(titleFont_);
  if (!enabled_) {
    out += " disabled";
  }
  if (highlighted_) {
    out += " highlighted";
  }
}
