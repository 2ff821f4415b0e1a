/*
 * Sizes, wraps and paints optional text in one font. intrinsicContentSize and linesForSize both
 * wrap through platform::wrapText; the first measures the text, and the second caps the line count
 * by numberOfLines and by how many lines the height holds. draw paints the lines that linesForSize
 * answers for the rect as a vertically centred block.
 */
#include "platform/uikit/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/DisplayList.h"
#include "platform/uikit/TextLayout.h"
#include "platform/uikit/ViewTreeDump.h"

namespace {

// Left and any value not listed map to left-aligned text.
platform::TextAlignment alignmentOf(NSTextAlignment alignment) {
  switch (alignment) {
    case NSTextAlignmentCenter:
      return platform::TextAlignment::Center;
    case NSTextAlignmentRight:
      return platform::TextAlignment::Right;
    case NSTextAlignmentLeft:
      break;
  }
  return platform::TextAlignment::Left;
}

}  // namespace

UILabel::UILabel(CGRect frame) : UIView(frame) {
  setUserInteractionEnabled(false);
}

std::optional<CGSize> UILabel::intrinsicContentSize(std::optional<double> width) const {
  if (!text_ || text_->empty()) {
    return CGSize{0, 0};
  }
  const double textWidth = std::ceil(font_.widthOfText(*text_));
  // A single-line label, or no usable width, answers the unwrapped width and one line height.
  if (numberOfLines_ == 1 || !width || *width <= 0) {
    return CGSize{textWidth, font_.lineHeight()};
  }
  // A negative numberOfLines is passed on as 0.
  const auto lines = platform::wrapText(*text_, font_, *width, std::max(0L, numberOfLines_));
  const auto count = static_cast<double>(std::max<std::size_t>(1, lines.size()));
  // Width 100 and text 120 wide: two lines, so the size is the full 100 by two line heights; text
  // that fits in one line keeps its own width.
  return CGSize{count > 1 ? *width : std::min(textWidth, *width), count * font_.lineHeight()};
}

std::vector<std::string> UILabel::linesForSize(CGSize size) const {
  if (!text_ || text_->empty() || size.width <= 0) {
    return {};
  }
  const double lineHeight = font_.lineHeight();
  // The epsilon keeps a height that is an exact multiple of the line height from losing a line to
  // rounding: height 40 and line height 20 fit 2 lines, and height 30 fits 1.
  const long fitting =
      lineHeight > 0 ? std::max(1L, static_cast<long>(std::floor(size.height / lineHeight + 1e-6)))
                     : 1;
  // Zero or negative numberOfLines allows as many lines as fit.
  const long most = numberOfLines_ <= 0 ? fitting : std::min(numberOfLines_, fitting);
  return platform::wrapText(*text_, font_, size.width, most);
}

void UILabel::draw(platform::DisplayList& list, const CGRect& rect) const {
  UIView::draw(list, rect);
  const auto lines = linesForSize(rect.size);
  if (lines.empty()) {
    return;
  }
  const double lineHeight = font_.lineHeight();
  const double block = lineHeight * static_cast<double>(lines.size());
  // In a box lower than one line, the block starts above the rect's top.
  double y = rect.origin.y + (rect.size.height - block) / 2;
  for (const auto& line : lines) {
    list.drawText({CGRectMake(rect.origin.x, y, rect.size.width, lineHeight), line, font_,
                   textColor_, alignmentOf(textAlignment_), 1});
    y += lineHeight;
  }
}

void UILabel::describe(std::string& out) const {
  UIView::describe(out);
  out += " text=" + platform::formatText(text_);
  out += " color=" + platform::formatColor(textColor_);
  out += " font=" + platform::formatFont(font_);
  // Only alignment and line count that differ from the defaults are written.
  if (textAlignment_ != NSTextAlignmentLeft) {
    out += textAlignment_ == NSTextAlignmentCenter ? " align=center" : " align=right";
  }
  if (numberOfLines_ != 1) {
    out += " lines=" + std::to_string(numberOfLines_);
  }
}
