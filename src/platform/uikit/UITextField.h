#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIKeyInput.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "platform/uikit/UIView.h"

enum UIReturnKeyType : long {
  UIReturnKeyDefault = 0,
  UIReturnKeyGo = 1,
  UIReturnKeyGoogle = 2,
  UIReturnKeyJoin = 3,
  UIReturnKeyNext = 4,
  UIReturnKeyRoute = 5,
  UIReturnKeySearch = 6,
  UIReturnKeySend = 7,
  UIReturnKeyYahoo = 8,
  UIReturnKeyDone = 9,
  UIReturnKeyEmergencyCall = 10,
};

// The keyboard a field asks for; a hint only, since a desktop keyboard has
// every key.
enum UIKeyboardType : long {
  UIKeyboardTypeDefault = 0,
  UIKeyboardTypeASCIICapable = 1,
  UIKeyboardTypeNumbersAndPunctuation = 2,
  UIKeyboardTypeURL = 3,
  UIKeyboardTypeNumberPad = 4,
  UIKeyboardTypePhonePad = 5,
  UIKeyboardTypeNamePhonePad = 6,
  UIKeyboardTypeEmailAddress = 7,
};

// An editable line of text. Its text is never absent: an untouched field
// holds the empty text. The cursor stays at the end of the text.
class UITextField : public UIView, public UIKeyInput {
 public:
  explicit UITextField(CGRect frame = CGRectZero);
  const char* className() const override { return "UITextField"; }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  const std::optional<std::string>& placeholder() const { return placeholder_; }
  void setPlaceholder(std::optional<std::string> text) { placeholder_ = std::move(text); }
  const UIColor& textColor() const { return textColor_; }
  void setTextColor(const UIColor& color) { textColor_ = color; }
  const UIFont& font() const { return font_; }
  void setFont(const UIFont& font) { font_ = font; }
  UIReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(UIReturnKeyType type) { returnKeyType_ = type; }
  UIKeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(UIKeyboardType type) { keyboardType_ = type; }
  // The painter shows dots in place of the characters.
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure) { secure_ = secure; }

  std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UITextFieldDelegate>& delegate) { delegate_ = delegate; }

  bool canBecomeFirstResponder() const override { return isUserInteractionEnabled(); }
  bool resignFirstResponder() override;

  // A person's keys; each takes the focus first, as a person taps the field
  // before typing.
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  bool hasText() const override { return !text_.empty(); }
  void clearText() override;
  void pressReturnKey() override;

  bool handleTap(CGPoint point) override;
  void describe(std::string& out) const override;

 private:
  void focus();

  std::string text_;
  std::optional<std::string> placeholder_;
  UIColor textColor_ = UIColor::blackColor();
  UIFont font_ = UIFont::systemFontOfSize(17);
  UIReturnKeyType returnKeyType_ = UIReturnKeyDefault;
  UIKeyboardType keyboardType_ = UIKeyboardTypeDefault;
  bool secure_ = false;
  std::weak_ptr<UITextFieldDelegate> delegate_;
};
