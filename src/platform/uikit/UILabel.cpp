#include "platform/uikit/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/ViewTreeDump.h"

UILabel::UILabel(CGRect frame) : UIView(frame) {
  setUserInteractionEnabled(false);
}

std::optional<CGSize> UILabel::intrinsicContentSize(std::optional<double> width) const {
  if (!text_ || text_->empty()) {
    return CGSize{0, 0};
  }
  const double textWidth = std::ceil(font_.widthOfText(*text_));
  double lines = 1;
  if (numberOfLines_ != 1 && width && *width > 0) {
    lines = std::ceil(textWidth / *width);
    if (numberOfLines_ > 1) {
      lines = std::min(lines, static_cast<double>(numberOfLines_));
    }
  }
  const double shownWidth = lines > 1 && width ? *width : textWidth;
  return CGSize{shownWidth, lines * font_.lineHeight()};
}

void UILabel::describe(std::string& out) const {
  UIView::describe(out);
  out += " text=" + platform::formatText(text_);
  out += " color=" + platform::formatColor(textColor_);
  out += " font=" + platform::formatFont(font_);
  if (textAlignment_ != NSTextAlignmentLeft) {
    out += textAlignment_ == NSTextAlignmentCenter ? " align=center" : " align=right";
  }
  if (numberOfLines_ != 1) {
    out += " lines=" + std::to_string(numberOfLines_);
  }
}
