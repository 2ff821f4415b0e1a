#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIKeyInput.h"
#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIView.h"

// A search field on a tinted bar. The field inside is a text field that the
// bar places and tells about; the bar's text, placeholder, focus and keys are
// the field's. Setting the text in code tells the delegate nothing; a
// person's keys tell it every change.
class UISearchBar : public UIView, public UIKeyInput {
 public:
  explicit UISearchBar(CGRect frame = CGRectZero);
  const char* className() const override { return "UISearchBar"; }

  // The field inside the bar.
  const std::shared_ptr<UITextField>& searchField();

  const std::string& text() const { return field_->text(); }
  void setText(std::string text) { field_->setText(std::move(text)); }
  const std::optional<std::string>& placeholder() const { return field_->placeholder(); }
  void setPlaceholder(std::optional<std::string> text) { field_->setPlaceholder(std::move(text)); }
  // The bar's background; none paints the platform's grey.
  const std::optional<UIColor>& barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<UIColor> color) { barTint_ = color; }
  // The cursor (and the cancel button); none paints the platform's blue.
  const std::optional<UIColor>& tintColor() const { return field_->tintColor(); }
  void setTintColor(std::optional<UIColor> color) { field_->setTintColor(color); }

  std::shared_ptr<UISearchBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UISearchBarDelegate>& delegate) { delegate_ = delegate; }

  // Focus is the field's.
  bool canBecomeFirstResponder() const override { return field_->canBecomeFirstResponder(); }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const override { return field_->isFirstResponder(); }

  void insertText(const std::string& text) override;
  void deleteBackward() override;
  bool hasText() const override { return field_->hasText(); }
  void clearText() override;
  // The search key.
  void pressReturnKey() override;
  void setMarkedText(const std::string& text) override;
  const std::string& markedText() const override { return field_->markedText(); }

  // A tap on the bar beside the field focuses the field.
  bool handlesTouches() const override { return true; }
  bool handleTap(CGPoint point) override;
  void layoutSubviews() override;
  void draw(platform::DisplayList& list, const CGRect& rect) const override;
  void describe(std::string& out) const override;

 protected:
  void didMoveToSuperview() override;

 private:
  class FieldDelegate;

  void attachField();
  void textChanged();

  std::shared_ptr<UITextField> field_;
  std::shared_ptr<FieldDelegate> fieldDelegate_;
  std::optional<UIColor> barTint_;
  std::weak_ptr<UISearchBarDelegate> delegate_;
};
