#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/foundation/NSBundle.h"

namespace platform {

// For one test: the main bundle looks in the given folders; the one before
// comes back when it goes.
class ScopedMainBundle {
 public:
  explicit ScopedMainBundle(std::vector<std::filesystem::path> folders)
      : previous_(NSBundle::mainBundle()), bundle_(std::make_shared<NSBundle>(std::move(folders))) {
    NSBundle::setMainBundle(bundle_);
  }
  ~ScopedMainBundle() { NSBundle::setMainBundle(previous_); }
  ScopedMainBundle(const ScopedMainBundle&) = delete;
  ScopedMainBundle& operator=(const ScopedMainBundle&) = delete;

  const std::shared_ptr<NSBundle>& bundle() const { return bundle_; }

 private:
  std::shared_ptr<NSBundle> previous_;
  std::shared_ptr<NSBundle> bundle_;
};

}  // namespace platform
