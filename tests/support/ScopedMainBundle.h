#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "ScopedOverride.h"
#include "platform/foundation/NSBundle.h"

namespace platform {

// For one test: the main bundle looks in the given folders; the one before
// comes back when it goes.
class ScopedMainBundle {
 public:
  explicit ScopedMainBundle(std::vector<std::filesystem::path> folders)
      : bundle_(std::make_shared<NSBundle>(std::move(folders))), scope_(bundle_) {}

  const std::shared_ptr<NSBundle>& bundle() const { return bundle_; }

 private:
  std::shared_ptr<NSBundle> bundle_;
  ScopedOverride<std::shared_ptr<NSBundle>, &NSBundle::setMainBundle> scope_;
};

}  // namespace platform
