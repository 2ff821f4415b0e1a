#include "platform/uikit/TextMeasurer.h"

#include <cmath>

#include "platform/uikit/TextEditing.h"

namespace platform {
namespace {

// The headless estimate: a line is 1.2 em rounded up to the half point (the
// pixel of a 2x screen); CJK and other wide characters take a full em,
// narrower scripts a little over half of one.
class EstimateTextMeasurer final : public TextMeasurer {
 public:
  double lineHeight(const UIFont& font) const override {
    return std::ceil(font.pointSize() * 1.2 * 2) / 2;
  }
  double widthOfText(const UIFont& font, std::string_view utf8) const override {
    double width = 0;
    for (char32_t c : decodeUtf8(utf8)) {
      const bool wide = c >= 0x1100;
      width += font.pointSize() * (wide ? 1.0 : (font.isBold() ? 0.6 : 0.55));
    }
    return width;
  }
};

std::shared_ptr<const TextMeasurer>& slot() {
  static std::shared_ptr<const TextMeasurer> measurer;
  return measurer;
}

}  // namespace

const TextMeasurer& TextMeasurer::current() {
  static const EstimateTextMeasurer estimate;
  const auto& measurer = slot();
  return measurer ? *measurer : estimate;
}

void TextMeasurer::install(std::shared_ptr<const TextMeasurer> measurer) {
  slot() = std::move(measurer);
}

std::shared_ptr<const TextMeasurer> TextMeasurer::installed() {
  return slot();
}

}  // namespace platform
