#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIKeyInput.h"
#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UIView.h"

// A search field on a tinted bar. Setting the text in code tells the delegate
// nothing; a person's keys tell it every change.
class UISearchBar : public UIView, public UIKeyInput {
 public:
  static constexpr double kClearButtonWidth = 30;

  explicit UISearchBar(CGRect frame = CGRectZero);
  const char* className() const override { return "UISearchBar"; }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  const std::optional<std::string>& placeholder() const { return placeholder_; }
  void setPlaceholder(std::optional<std::string> text) { placeholder_ = std::move(text); }
  // The bar's background; none paints the platform's grey.
  const std::optional<UIColor>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<UIColor> color) { barTint_ = color; }
  // The cursor and the cancel button; none paints the platform's blue.
  const std::optional<UIColor>& tintColor() const { return tint_; }
  void setTintColor(std::optional<UIColor> color) { tint_ = color; }

  std::shared_ptr<UISearchBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UISearchBarDelegate>& delegate) { delegate_ = delegate; }

  bool canBecomeFirstResponder() const override { return isUserInteractionEnabled(); }

  void insertText(const std::string& text) override;
  void deleteBackward() override;
  bool hasText() const override { return !text_.empty(); }
  void clearText() override;
  // The search key.
  void pressReturnKey() override;

  bool handleTap(CGPoint point) override;
  void describe(std::string& out) const override;

 private:
  void changed();

  std::string text_;
  std::optional<std::string> placeholder_;
  std::optional<UIColor> barTint_;
  std::optional<UIColor> tint_;
  std::weak_ptr<UISearchBarDelegate> delegate_;
};
