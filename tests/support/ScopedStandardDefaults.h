#pragma once

#include <filesystem>

#include "platform/foundation/NSUserDefaults.h"

namespace platform {

// For one test: the standard user defaults live in the given folder; the
// folder before comes back when it goes.
class ScopedStandardDefaults {
 public:
  explicit ScopedStandardDefaults(const std::filesystem::path& folder)
      : previous_(NSUserDefaults::standardFolderPath()) {
    NSUserDefaults::resetStandardUserDefaults(folder);
  }
  ~ScopedStandardDefaults() { NSUserDefaults::resetStandardUserDefaults(previous_); }
  ScopedStandardDefaults(const ScopedStandardDefaults&) = delete;
  ScopedStandardDefaults& operator=(const ScopedStandardDefaults&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace platform
