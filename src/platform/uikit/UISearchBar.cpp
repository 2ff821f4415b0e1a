#include "platform/uikit/UISearchBar.h"

#include "platform/foundation/Utf8.h"
#include "platform/uikit/TextEditing.h"
#include "platform/uikit/ViewTreeDump.h"

UISearchBar::UISearchBar(CGRect frame) : UIView(frame) {}

void UISearchBar::changed() {
  if (auto d = delegate()) {
    d->searchBarTextDidChange(*this, text_);
  }
}

void UISearchBar::insertText(const std::string& text) {
  if (text.empty() || !platform::isValidUtf8(text)) {
    return;
  }
  becomeFirstResponder();
  text_ += text;
  changed();
}

void UISearchBar::deleteBackward() {
  becomeFirstResponder();
  if (platform::deleteLastCharacter(text_)) {
    changed();
  }
}

void UISearchBar::clearText() {
  if (text_.empty()) {
    return;
  }
  text_.clear();
  changed();
}

void UISearchBar::pressReturnKey() {
  if (auto d = delegate()) {
    d->searchBarSearchButtonClicked(*this);
  }
}

bool UISearchBar::handleTap(CGPoint point) {
  // The clear button sits at the right end of the field while it holds text.
  if (hasText() && point.x >= bounds().size.width - kClearButtonWidth) {
    clearText();
    return true;
  }
  becomeFirstResponder();
  return true;
}

void UISearchBar::describe(std::string& out) const {
  UIView::describe(out);
  out += " text=" + platform::formatText(text_);
  if (placeholder_) {
    out += " placeholder=" + platform::formatText(placeholder_);
  }
  if (barTint_) {
    out += " barTint=" + platform::formatColor(*barTint_);
  }
  if (tint_) {
    out += " tint=" + platform::formatColor(*tint_);
  }
  if (isFirstResponder()) {
    out += " focused";
  }
}
