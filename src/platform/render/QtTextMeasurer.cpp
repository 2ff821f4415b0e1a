#include "platform/render/QtTextMeasurer.h"

#include <QString>
#include <cmath>

namespace platform::render {

double QtTextMeasurer::lineHeight(const UIFont& font) const {
  // Rounded up to the half point, the pixel of a 2x screen, as the estimate is.
  return std::ceil(fonts_->metrics(font).height() * 2) / 2;
}

double QtTextMeasurer::widthOfText(const UIFont& font, std::string_view utf8) const {
  const auto text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  return fonts_->metrics(font).horizontalAdvance(text);
}

}  // namespace platform::render
