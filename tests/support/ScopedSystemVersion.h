#pragma once

#include <string>

#include "platform/uikit/UIDevice.h"

namespace platform {

// For one test: the device reports the given system version; the version
// before comes back when it goes.
class ScopedSystemVersion {
 public:
  explicit ScopedSystemVersion(std::string version)
      : previous_(UIDevice::currentDevice()->systemVersion()) {
    UIDevice::currentDevice()->setSystemVersion(std::move(version));
  }
  ~ScopedSystemVersion() { UIDevice::currentDevice()->setSystemVersion(previous_); }
  ScopedSystemVersion(const ScopedSystemVersion&) = delete;
  ScopedSystemVersion& operator=(const ScopedSystemVersion&) = delete;

 private:
  std::string previous_;
};

}  // namespace platform
