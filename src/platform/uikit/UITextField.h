#pragma once

#include <functional>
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

enum UITextBorderStyle : long {
  UITextBorderStyleNone = 0,
  UITextBorderStyleLine = 1,
  UITextBorderStyleBezel = 2,
  UITextBorderStyleRoundedRect = 3,
};

enum UITextFieldViewMode : long {
  UITextFieldViewModeNever = 0,
  UITextFieldViewModeWhileEditing = 1,
  UITextFieldViewModeUnlessEditing = 2,
  UITextFieldViewModeAlways = 3,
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
  // Shown as dots in place of the characters.
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure) { secure_ = secure; }
  UITextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(UITextBorderStyle style) { borderStyle_ = style; }
  // When the clear button shows; never while the field is empty.
  UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(UITextFieldViewMode mode) { clearButtonMode_ = mode; }
  // The cursor's colour; none paints the platform's blue.
  const std::optional<UIColor>& tintColor() const { return tint_; }
  void setTintColor(std::optional<UIColor> color) { tint_ = color; }

  std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UITextFieldDelegate>& delegate) { delegate_ = delegate; }
  // Called after every change a person makes to the text (a key, a commit,
  // a delete, the clear button); setText tells nobody.
  void setOnTextChange(std::function<void()> handler) { onTextChange_ = std::move(handler); }

  bool canBecomeFirstResponder() const override { return isUserInteractionEnabled(); }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  // A person's keys; each takes the focus first, as a person taps the field
  // before typing.
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  bool hasText() const override { return !text_.empty(); }
  void clearText() override;
  void pressReturnKey() override;
  void setMarkedText(const std::string& text) override;
  const std::string& markedText() const override { return marked_; }

  // Where the text is drawn, and where the clear button is drawn and taken
  // (none while it is not shown), in the field's own coordinates.
  CGRect textRect() const;
  std::optional<CGRect> clearButtonRect() const;

  bool handlesTouches() const override { return true; }
  bool handleTap(CGPoint point) override;
  void draw(platform::DisplayList& list, const CGRect& rect) const override;
  void describe(std::string& out) const override;

 private:
  void changed();
  void drawBorder(platform::DisplayList& list, const CGRect& rect) const;
  void drawClearButton(platform::DisplayList& list, const CGRect& button) const;
  void drawContent(platform::DisplayList& list, const CGRect& area) const;

  std::string text_;
  std::string marked_;
  std::optional<std::string> placeholder_;
  UIColor textColor_ = UIColor::blackColor();
  UIFont font_ = UIFont::systemFontOfSize(17);
  UIReturnKeyType returnKeyType_ = UIReturnKeyDefault;
  UIKeyboardType keyboardType_ = UIKeyboardTypeDefault;
  bool secure_ = false;
  UITextBorderStyle borderStyle_ = UITextBorderStyleNone;
  UITextFieldViewMode clearButtonMode_ = UITextFieldViewModeNever;
  std::optional<UIColor> tint_;
  std::weak_ptr<UITextFieldDelegate> delegate_;
  std::function<void()> onTextChange_;
};
