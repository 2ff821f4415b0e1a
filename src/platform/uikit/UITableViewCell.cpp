#include "platform/uikit/UITableViewCell.h"

#include <algorithm>

#include "platform/uikit/ViewTreeDump.h"

UITableViewCell::UITableViewCell(UITableViewCellStyle style,
                                 std::optional<std::string> reuseIdentifier)
    : UIView(CGRectMake(0, 0, 320, 44)),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      textLabel_(std::make_shared<UILabel>()) {
  setBackgroundColor(UIColor::whiteColor());
}

// The label joins the cell once the cell has a shared owner; inside the
// constructor it cannot yet be anybody's parent.
void UITableViewCell::attachLabel() {
  if (!labelAttached_ && !weak_from_this().expired()) {
    addSubview(textLabel_);
    labelAttached_ = true;
  }
}

const std::shared_ptr<UILabel>& UITableViewCell::textLabel() {
  attachLabel();
  return textLabel_;
}

void UITableViewCell::didMoveToSuperview() {
  attachLabel();
}

void UITableViewCell::layoutSubviews() {
  attachLabel();
  textLabel_->setFrame(
      CGRectMake(15, 0, std::max(0.0, frame().size.width - 30), frame().size.height));
}

void UITableViewCell::describe(std::string& out) const {
  UIView::describe(out);
  if (reuseIdentifier_) {
    out += " reuse=" + platform::formatText(reuseIdentifier_);
  }
  out += " selectionStyle=" + std::to_string(selectionStyle_);
  if (selected_) {
    out += " selected";
  }
}
