/*
 * Implements a table row view. The text label is attached lazily, once the cell has a shared
 * owner. A tap becomes its table's tapRowAtIndexPath through indexPathForCell. While selected or
 * highlighted the cell paints a grey fill, and it draws whatever separator colour the table sets
 * along its bottom edge. The cell claims touches only while its direct parent is a UITableView.
 */
#include "platform/uikit/UITableViewCell.h"

#include <algorithm>

#include "platform/uikit/DisplayList.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/ViewTreeDump.h"

namespace {

// Since iOS 7 every selection style but none paints the same grey.
constexpr UIColor kSelectionColor{0.851, 0.851, 0.851, 1};
// A half-point stroke centred a quarter point above the bottom edge covers exactly the cell's last
// half point, so the line stays inside the cell.
constexpr double kSeparatorWidth = 0.5;

}  // namespace

// The 320 by 44 frame holds only until the table places the cell; the label is created here but
// joins the cell later, in attachLabel.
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
  // labelAttached_ makes the add happen once, so a label a caller later removes from the cell is
  // not put back by the next layout or textLabel() call.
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

bool UITableViewCell::handlesTouches() const {
  // A cell shown outside a table claims no touches, so handleTap below only runs when there is a
  // table to route to.
  return std::dynamic_pointer_cast<UITableView>(superview()) != nullptr;
}

void UITableViewCell::touchBegan(CGPoint) {
  highlighted_ = true;
}

void UITableViewCell::touchEnded() {
  highlighted_ = false;
}

bool UITableViewCell::handleTap(CGPoint) {
  const auto table = std::dynamic_pointer_cast<UITableView>(superview());
  // A cell the table no longer shows for any row gets no path, so the tap is swallowed without
  // selecting anything.
  const auto path = table ? table->indexPathForCell(*this) : std::nullopt;
  if (path) {
    table->tapRowAtIndexPath(*path);
  }
  return true;
}

void UITableViewCell::layoutSubviews() {
  attachLabel();
  // Example: a 320-wide, 44-high cell gets a label at x 15, 290 wide and 44 high; the max keeps
  // the width at 0 for cells under 30 wide.
  textLabel_->setFrame(
      CGRectMake(15, 0, std::max(0.0, frame().size.width - 30), frame().size.height));
}

void UITableViewCell::draw(platform::DisplayList& list, const CGRect& rect) const {
  // With selection style none a selected or held cell keeps its ordinary background.
  if ((selected_ || highlighted_) && selectionStyle_ != UITableViewCellSelectionStyleNone) {
    list.fillRect(rect, kSelectionColor);
  } else {
    UIView::draw(list, rect);
  }
  if (separatorColor_) {
    // Example: for a window rect 0 to 44 high, y is 43.75 and, with the default inset, the line
    // runs from x 15 to the right edge.
    const double y = CGRectGetMaxY(rect) - kSeparatorWidth / 2;
    list.strokeLine({rect.origin.x + separatorInset_.left, y},
                    {CGRectGetMaxX(rect) - separatorInset_.right, y}, *separatorColor_,
                    kSeparatorWidth);
  }
}

void UITableViewCell::describe(std::string& out) const {
  UIView::describe(out);
  if (reuseIdentifier_) {
    out += " reuse=" + platform::formatText(reuseIdentifier_);
  }
  // The selection style is printed as its enum number.
  out += " selectionStyle=" + std::to_string(selectionStyle_);
  if (selected_) {
    out += " selected";
  }
  if (highlighted_) {
    out += " highlighted";
  }
}
