#pragma once

#include <memory>

#include "platform/render/FontCache.h"
#include "platform/uikit/TextMeasurer.h"

namespace platform::render {

// Text measurement with the fonts the window paints with, so that labels are
// laid out at the size their text takes on screen.
class QtTextMeasurer final : public TextMeasurer {
 public:
  explicit QtTextMeasurer(std::shared_ptr<FontCache> fonts) : fonts_(std::move(fonts)) {}

  double lineHeight(const UIFont& font) const override;
  double widthOfText(const UIFont& font, std::string_view utf8) const override;

 private:
  std::shared_ptr<FontCache> fonts_;
};

}  // namespace platform::render
