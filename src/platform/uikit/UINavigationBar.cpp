/*
 * Lays out a bar with a centred title, a back button or left item button in the left slot, and a
 * right item button in the right slot. The children are created in the constructor but join the
 * bar only once it is owned by a shared_ptr, added either on moving to a superview or at layout.
 * Each layout pass reads the top item and the weakly held back item afresh and updates titles,
 * visibility and frames. The button actions look the items up again at tap time, so they follow
 * item changes without being re-added.
 */
#include "platform/uikit/UINavigationBar.h"

#include <algorithm>

#include "platform/uikit/DisplayList.h"
#include "platform/uikit/TextMeasurer.h"

namespace {

constexpr double kSideInset = 8;
// The width of each side slot; the title takes what lies between the two.
constexpr double kButtonWidth = 88;
constexpr double kChevronWidth = 18;
constexpr UIColor kHairlineColor{0, 0, 0, 0.3};

// The back button: a chevron pointing left, then the title, in the colour
// of the button's state.
class BackButton final : public UIButton {
 public:
  // The left content inset leaves room for the chevron drawn before the title.
  BackButton() {
    setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
    setContentEdgeInsets(UIEdgeInsetsMake(0, kChevronWidth, 0, 0));
  }
  void draw(platform::DisplayList& list, const CGRect& rect) const override {
    UIButton::draw(list, rect);
    const double midY = CGRectGetMidY(rect);
    // The tip sits 1.5 points in from the left edge, with two 3-point strokes running 10 points
    // right and 10 points up or down.
    const CGPoint tip{rect.origin.x + 1.5, midY};
    const UIColor color = currentTitleColor();
    list.strokeLine({tip.x + 10, midY - 10}, tip, color, 3);
    list.strokeLine(tip, {tip.x + 10, midY + 10}, color, 3);
  }
};

// A bar button item on the bar: its title, bold in the Done style.
void showItem(UIButton& button, const std::shared_ptr<UIBarButtonItem>& item) {
  // A missing item hides and disables the button, and clears its title.
  button.setHidden(!item);
  button.setTitleForState(item ? item->title() : std::nullopt, UIControlStateNormal);
  button.setTitleFont(item && item->style() == UIBarButtonItemStyleDone
                          ? UIFont::boldSystemFontOfSize(17)
                          : UIFont::systemFontOfSize(17));
  button.setEnabled(item && item->isEnabled());
}

}  // namespace

UINavigationBar::UINavigationBar()
    : titleLabel_(std::make_shared<UILabel>()),
      backButton_(std::make_shared<BackButton>()),
      leftButton_(std::make_shared<UIButton>()),
      rightButton_(std::make_shared<UIButton>()) {
  setBackgroundColor(UIColor(0.969, 0.969, 0.969, 1));
  titleLabel_->setFont(UIFont::boldSystemFontOfSize(17));
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  leftButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
  leftButton_->setHidden(true);
  rightButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentRight);
}

// The children join once the bar has a shared owner, and their actions hold
// the bar weakly.
void UINavigationBar::attachChildren() {
  // Runs at most once, since the title label has a superview afterwards, and not before a shared
  // owner exists, because shared_from_this would throw.
  if (titleLabel_->superview() || weak_from_this().expired()) {
    return;
  }
  addSubview(titleLabel_);
  addSubview(backButton_);
  addSubview(leftButton_);
  addSubview(rightButton_);
  std::weak_ptr<UINavigationBar> weak =
      std::static_pointer_cast<UINavigationBar>(shared_from_this());
  backButton_->addAction([weak](const std::shared_ptr<UIButton>&) {
    auto bar = weak.lock();
    if (bar && bar->backAction_) {
      bar->backAction_();
    }
  });
  leftButton_->addAction([weak](const std::shared_ptr<UIButton>&) {
    auto bar = weak.lock();
    // The item is looked up when tapped, not when the action is added.
    auto item = bar ? bar->topItem() : nullptr;
    if (auto barItem = item ? item->leftBarButtonItem() : nullptr) {
      barItem->tap();
    }
  });
  rightButton_->addAction([weak](const std::shared_ptr<UIButton>&) {
    auto bar = weak.lock();
    auto item = bar ? bar->topItem() : nullptr;
    if (auto barItem = item ? item->rightBarButtonItem() : nullptr) {
      barItem->tap();
    }
  });
}

void UINavigationBar::didMoveToSuperview() {
  attachChildren();
}

// The back item is kept weakly; layout locks it on each pass.
void UINavigationBar::setItems(const std::shared_ptr<UINavigationItem>& topItem,
                               const std::shared_ptr<UINavigationItem>& backItem) {
  topItem_ = topItem;
  backItem_ = backItem;
}

void UINavigationBar::layoutSubviews() {
  attachChildren();
  const double width = frame().size.width;
  const double height = frame().size.height;
  auto item = topItem();
  titleLabel_->setText(item ? item->title() : std::nullopt);
  // A bar 375 wide gives the title x 88 and width 199; a bar narrower than 176 gives it width 0.
  titleLabel_->setFrame(
      CGRectMake(kButtonWidth, 0, std::max(0.0, width - 2 * kButtonWidth), height));

  auto left = item ? item->leftBarButtonItem() : nullptr;
  showItem(*leftButton_, left);
  leftButton_->setFrame(CGRectMake(kSideInset, 0, kButtonWidth - kSideInset, height));

  auto back = backItem_.lock();
  // A left item takes the slot, so the back button hides then, and also when there is no back
  // item.
  backButton_->setHidden(!back || left);
  // A phone set to Chinese labels the back button so when the screen below
  // has no title, or one too long to show whole beside the chevron.
  const double room = kButtonWidth - kSideInset - kChevronWidth;
  const bool fits = back && back->title() &&
                    platform::TextMeasurer::current().widthOfText(backButton_->titleFont(),
                                                                  *back->title()) <= room;
  backButton_->setTitleForState(fits ? back->title() : "返回", UIControlStateNormal);
  backButton_->setFrame(CGRectMake(kSideInset, 0, kButtonWidth - kSideInset, height));

  showItem(*rightButton_, item ? item->rightBarButtonItem() : nullptr);
  // The right slot starts 88 from the right edge and is 80 wide, leaving an 8-point side inset.
  rightButton_->setFrame(CGRectMake(width - kButtonWidth, 0, kButtonWidth - kSideInset, height));
}

void UINavigationBar::draw(platform::DisplayList& list, const CGRect& rect) const {
  // Extends the background upwards by the bar's frame y, covering the space above the bar; the
  // hairline is stroked 0.5 thick at 0.25 above the bottom edge, so it stays inside the rect.
  const double under = std::max(0.0, frame().origin.y);
  if (backgroundColor()) {
    list.fillRect(
        CGRectMake(rect.origin.x, rect.origin.y - under, rect.size.width, rect.size.height + under),
        *backgroundColor());
  }
  const double y = CGRectGetMaxY(rect) - 0.25;
  list.strokeLine({rect.origin.x, y}, {CGRectGetMaxX(rect), y}, kHairlineColor, 0.5);
}
