#pragma once

#include <string_view>

#include "platform/uikit/TextEditing.h"
#include "platform/uikit/TextLayout.h"
#include "platform/uikit/TextMeasurer.h"

namespace platform::testing {

// Round numbers for layout tests: a narrow character is 10 points wide, a
// wide one 20, whatever the font; a line is 20 points high.
class FixedTextMeasurer final : public TextMeasurer {
 public:
  double lineHeight(const UIFont&) const override { return 20; }
  double widthOfText(const UIFont&, std::string_view utf8) const override {
    double width = 0;
    for (char32_t c : decodeUtf8(utf8)) {
      width += isWideCharacter(c) ? 20 : 10;
    }
    return width;
  }
};

}  // namespace platform::testing
