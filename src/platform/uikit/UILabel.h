#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"

enum NSTextAlignment : long {
  NSTextAlignmentLeft = 0,
  NSTextAlignmentCenter = 1,
  NSTextAlignmentRight = 2,
};

// A line (or, with numberOfLines 0, a wrapped block) of text. The text may be
// absent, which shows nothing, as does the empty text.
class UILabel : public UIView {
 public:
  explicit UILabel(CGRect frame = CGRectZero);
  const char* className() const override { return "UILabel"; }

  const std::optional<std::string>& text() const { return text_; }
  void setText(std::optional<std::string> text) { text_ = std::move(text); }
  const UIColor& textColor() const { return textColor_; }
  void setTextColor(const UIColor& color) { textColor_ = color; }
  const UIFont& font() const { return font_; }
  void setFont(const UIFont& font) { font_ = font; }
  NSTextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }
  // 1 by default; 0 wraps without limit.
  long numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(long lines) { numberOfLines_ = lines; }

  // The size of the text, wrapped at `width` when lines may wrap.
  std::optional<CGSize> intrinsicContentSize(std::optional<double> width) const override;
  // The lines shown in a box of `size`: wrapped when lines may wrap, as many
  // as fit the height (at least one), the last cut with "…" when the text
  // goes on.
  std::vector<std::string> linesForSize(CGSize size) const;
  // The lines, one text command each, as a block centred on the height.
  void draw(platform::DisplayList& list, const CGRect& rect) const override;
  void describe(std::string& out) const override;

 private:
  std::optional<std::string> text_;
  UIColor textColor_ = UIColor::blackColor();
  UIFont font_ = UIFont::systemFontOfSize(17);
  NSTextAlignment textAlignment_ = NSTextAlignmentLeft;
  long numberOfLines_ = 1;
};
