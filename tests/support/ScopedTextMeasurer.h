#pragma once

#include <memory>

#include "platform/uikit/TextMeasurer.h"

namespace platform {

// Installs a measurer for its lifetime, then puts back the one before (tests).
class ScopedTextMeasurer {
 public:
  explicit ScopedTextMeasurer(std::shared_ptr<const TextMeasurer> measurer)
      : previous_(TextMeasurer::installed()) {
    TextMeasurer::install(std::move(measurer));
  }
  ~ScopedTextMeasurer() { TextMeasurer::install(previous_); }
  ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
  ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

 private:
  std::shared_ptr<const TextMeasurer> previous_;
};

}  // namespace platform
