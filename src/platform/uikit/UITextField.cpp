#include "platform/uikit/UITextField.h"

#include "platform/foundation/Utf8.h"
#include "platform/uikit/TextEditing.h"
#include "platform/uikit/ViewTreeDump.h"

UITextField::UITextField(CGRect frame) : UIView(frame) {}

void UITextField::focus() {
  if (isFirstResponder() || !becomeFirstResponder()) {
    return;
  }
  if (auto d = delegate()) {
    d->textFieldDidBeginEditing(*this);
  }
}

bool UITextField::resignFirstResponder() {
  const bool wasFocused = isFirstResponder();
  UIView::resignFirstResponder();
  if (wasFocused) {
    if (auto d = delegate()) {
      d->textFieldDidEndEditing(*this);
    }
  }
  return true;
}

void UITextField::insertText(const std::string& text) {
  if (text.empty() || !platform::isValidUtf8(text)) {
    return;
  }
  focus();
  text_ += text;
}

void UITextField::deleteBackward() {
  focus();
  platform::deleteLastCharacter(text_);
}

void UITextField::clearText() {
  focus();
  auto d = delegate();
  if (d && !d->textFieldShouldClear(*this)) {
    return;
  }
  text_.clear();
}

void UITextField::pressReturnKey() {
  if (auto d = delegate()) {
    d->textFieldShouldReturn(*this);
  }
}

bool UITextField::handleTap(CGPoint) {
  focus();
  return true;
}

void UITextField::describe(std::string& out) const {
  UIView::describe(out);
  out += " text=" + platform::formatText(secure_ ? std::string(text_.size(), '*') : text_);
  if (placeholder_) {
    out += " placeholder=" + platform::formatText(placeholder_);
  }
  out += " color=" + platform::formatColor(textColor_);
  out += " font=" + platform::formatFont(font_);
  if (returnKeyType_ != UIReturnKeyDefault) {
    out += " returnKey=" + std::to_string(returnKeyType_);
  }
  if (isFirstResponder()) {
    out += " focused";
  }
}
