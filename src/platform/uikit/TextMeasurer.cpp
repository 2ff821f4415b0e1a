#include "platform/uikit/TextMeasurer.h"

#include <cmath>

#include "platform/foundation/ProcessSlot.h"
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

ProcessSlot<std::shared_ptr<const TextMeasurer>>& slot() {
  static ProcessSlot<std::shared_ptr<const TextMeasurer>> measurer;
  return measurer;
}

}  // namespace

const TextMeasurer& TextMeasurer::current() {
  static const EstimateTextMeasurer estimate;
  // The slot keeps the installed one alive until it is replaced.
  const auto measurer = slot().get();
  return measurer ? *measurer : estimate;
}

void TextMeasurer::install(std::shared_ptr<const TextMeasurer> measurer) {
  slot().set(std::move(measurer));
}

std::shared_ptr<const TextMeasurer> TextMeasurer::installed() {
  return slot().get();
}

}  // namespace platform
