#include "platform/uikit/UIFont.h"

#include <cmath>

#include "platform/uikit/TextEditing.h"

double UIFont::lineHeight() const {
  return std::ceil(pointSize_ * 1.2 * 2) / 2;
}

double UIFont::widthOfText(std::string_view utf8) const {
  double width = 0;
  for (char32_t c : platform::decodeUtf8(utf8)) {
    const bool wide = c >= 0x1100;
    width += pointSize_ * (wide ? 1.0 : (bold_ ? 0.6 : 0.55));
  }
  return width;
}
