#pragma once

#include <memory>
#include <string_view>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIFont.h"

namespace platform {

// Measures text for layout. The headless default estimates from the point size
// (stable across machines, so view-tree dumps stay the same everywhere); the
// renderer installs one backed by real font metrics so that layout matches
// what it paints.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual double lineHeight(const UIFont& font) const = 0;
  virtual double widthOfText(const UIFont& font, std::string_view utf8) const = 0;

  // The measurer in use for the process (the estimate unless replaced).
  static const TextMeasurer& current();
  // Replaces it; nullptr restores the estimate. Main thread only.
  static void install(std::shared_ptr<const TextMeasurer> measurer);
  // The one installed; none while the estimate is in use.
  static std::shared_ptr<const TextMeasurer> installed();
};

}  // namespace platform
