/*
 * Builds a section header band: light grey background and a bold 14-point grey label, which joins
 * the view on the first textLabel() call made once the view has a shared owner, and is laid out 15
 * points in from each side.
 */
#include "platform/uikit/UITableViewHeaderFooterView.h"

#include <algorithm>

UITableViewHeaderFooterView::UITableViewHeaderFooterView()
    : textLabel_(std::make_shared<UILabel>()) {
  setBackgroundColor(UIColor(0.969, 0.969, 0.969, 1));
  textLabel_->setFont(UIFont::boldSystemFontOfSize(14));
  textLabel_->setTextColor(UIColor(0.3, 0.3, 0.3, 1));
}

const std::shared_ptr<UILabel>& UITableViewHeaderFooterView::textLabel() {
  if (!textLabel_->superview() && !weak_from_this().expired()) {
    addSubview(textLabel_);
  }
  return textLabel_;
}

void UITableViewHeaderFooterView::layoutSubviews() {
  textLabel()->setFrame(
      CGRectMake(15, 0, std::max(0.0, frame().size.width - 30), frame().size.height));
}
