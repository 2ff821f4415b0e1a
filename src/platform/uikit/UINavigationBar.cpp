#include "platform/uikit/UINavigationBar.h"

#include <algorithm>

namespace {
constexpr double kSideInset = 8;
constexpr double kButtonWidth = 88;
}  // namespace

UINavigationBar::UINavigationBar()
    : titleLabel_(std::make_shared<UILabel>()),
      backButton_(std::make_shared<UIButton>()),
      rightButton_(std::make_shared<UIButton>()) {
  setBackgroundColor(UIColor(0.969, 0.969, 0.969, 1));
  titleLabel_->setFont(UIFont::boldSystemFontOfSize(17));
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
}

// The children join once the bar has a shared owner, and their actions hold
// the bar weakly.
void UINavigationBar::attachChildren() {
  if (titleLabel_->superview() || weak_from_this().expired()) {
    return;
  }
  addSubview(titleLabel_);
  addSubview(backButton_);
  addSubview(rightButton_);
  std::weak_ptr<UINavigationBar> weak =
      std::static_pointer_cast<UINavigationBar>(shared_from_this());
  backButton_->addAction([weak](const std::shared_ptr<UIButton>&) {
    auto bar = weak.lock();
    if (bar && bar->backAction_) {
      bar->backAction_();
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
  titleLabel_->setFrame(
      CGRectMake(kButtonWidth, 0, std::max(0.0, width - 2 * kButtonWidth), height));

  auto back = backItem_.lock();
  backButton_->setHidden(!back);
  // A phone set to Chinese labels the back button so when the screen below
  // has no title.
  backButton_->setTitleForState(back && back->title() ? back->title() : "返回",
                                UIControlStateNormal);
  backButton_->setFrame(CGRectMake(kSideInset, 0, kButtonWidth - kSideInset, height));

  auto right = item ? item->rightBarButtonItem() : nullptr;
  rightButton_->setHidden(!right);
  rightButton_->setTitleForState(right ? right->title() : std::nullopt, UIControlStateNormal);
  rightButton_->setTitleFont(right && right->style() == UIBarButtonItemStyleDone
                                 ? UIFont::boldSystemFontOfSize(17)
                                 : UIFont::systemFontOfSize(17));
  rightButton_->setEnabled(right && right->isEnabled());
  rightButton_->setFrame(CGRectMake(width - kButtonWidth, 0, kButtonWidth - kSideInset, height));
}
