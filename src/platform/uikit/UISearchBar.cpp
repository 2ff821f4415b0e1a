/*
 * Wraps a text field in a tinted bar. The bar forwards text, focus and keys to the field, and it
 * reports the field's changes and its return key to the bar's own delegate. Most entry points wire
 * the field lazily through attachField. The weak self reference that wiring needs exists only once
 * a shared_ptr owns the bar. Until then the field is not a child, and its callbacks reach nothing.
 */
#include "platform/uikit/UISearchBar.h"

#include <algorithm>

#include "platform/uikit/DisplayList.h"
#include "platform/uikit/ViewTreeDump.h"

namespace {

constexpr UIColor kDefaultBarTint{0.788, 0.788, 0.808, 1};
// The field sits 8 points in from the left and right edges and 6 points in from the top and
// bottom.
constexpr double kFieldInsetX = 8;
constexpr double kFieldInsetY = 6;

}  // namespace

// The field's return key is the bar's search key.
class UISearchBar::FieldDelegate : public UITextFieldDelegate {
 public:
  explicit FieldDelegate(std::weak_ptr<UISearchBar> bar) : bar_(std::move(bar)) {}
  bool textFieldShouldReturn(UITextField&) override {
    // The bar is held weakly. Once the bar is gone, the return key reaches no delegate.
    if (auto bar = bar_.lock()) {
      if (auto d = bar->delegate()) {
        d->searchBarSearchButtonClicked(*bar);
      }
    }
    return true;
  }

 private:
  std::weak_ptr<UISearchBar> bar_;
};

UISearchBar::UISearchBar(CGRect frame) : UIView(frame), field_(std::make_shared<UITextField>()) {
  field_->setBorderStyle(UITextBorderStyleRoundedRect);
  field_->setFont(UIFont::systemFontOfSize(14));
  field_->setClearButtonMode(UITextFieldViewModeAlways);
  field_->setReturnKeyType(UIReturnKeySearch);
}

// The field joins once the bar has a shared owner; its callbacks hold the
// bar weakly.
void UISearchBar::attachField() {
  // Runs at most once, because a set fieldDelegate_ marks the wiring as done. A bar that no
  // shared_ptr owns has an expired weak self and is skipped until later.
  if (fieldDelegate_ || weak_from_this().expired()) {
    return;
  }
  std::weak_ptr<UISearchBar> weak = std::static_pointer_cast<UISearchBar>(shared_from_this());
  fieldDelegate_ = std::make_shared<FieldDelegate>(weak);
  field_->setDelegate(fieldDelegate_);
  // Text changes reach the bar through a weak capture, so the field never keeps the bar alive.
  field_->setOnTextChange([weak] {
    if (auto bar = weak.lock()) {
      bar->textChanged();
    }
  });
  addSubview(field_);
}

const std::shared_ptr<UITextField>& UISearchBar::searchField() {
  attachField();
  return field_;
}

void UISearchBar::didMoveToSuperview() {
  attachField();
}

void UISearchBar::textChanged() {
  if (auto d = delegate()) {
    d->searchBarTextDidChange(*this, field_->text());
  }
}

bool UISearchBar::becomeFirstResponder() {
  attachField();
  return field_->becomeFirstResponder();
}

bool UISearchBar::resignFirstResponder() {
  return field_->resignFirstResponder();
}

void UISearchBar::insertText(const std::string& text) {
  attachField();
  field_->insertText(text);
}

void UISearchBar::deleteBackward() {
  attachField();
  field_->deleteBackward();
}

void UISearchBar::clearText() {
  attachField();
  field_->clearText();
}

void UISearchBar::pressReturnKey() {
  attachField();
  field_->pressReturnKey();
}

void UISearchBar::setMarkedText(const std::string& text) {
  field_->setMarkedText(text);
}

bool UISearchBar::handleTap(CGPoint) {
  becomeFirstResponder();
  return true;
}

void UISearchBar::layoutSubviews() {
  attachField();
  const CGSize size = frame().size;
  // Example: a 375 x 44 bar gives the field the frame (8, 6, 359, 32). The max keeps a bar
  // narrower than 16 points or lower than 12 points from producing a negative size.
  field_->setFrame(CGRectMake(kFieldInsetX, kFieldInsetY,
                              std::max(0.0, size.width - 2 * kFieldInsetX),
                              std::max(0.0, size.height - 2 * kFieldInsetY)));
}

void UISearchBar::draw(platform::DisplayList& list, const CGRect& rect) const {
  list.fillRect(rect, barTint_.value_or(kDefaultBarTint));
}

void UISearchBar::describe(std::string& out) const {
  UIView::describe(out);
  // The text always appears in the dump. The placeholder and the colours appear only when set.
  out += " text=" + platform::formatText(text());
  if (placeholder()) {
    out += " placeholder=" + platform::formatText(placeholder());
  }
  if (barTint_) {
    out += " barTint=" + platform::formatColor(*barTint_);
  }
  if (tintColor()) {
    out += " tint=" + platform::formatColor(*tintColor());
  }
  if (isFirstResponder()) {
    out += " focused";
  }
}
