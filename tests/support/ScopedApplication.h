#pragma once

#include "platform/uikit/UIApplication.h"

// Owns whatever application a test launches: the shared application, if
// any, is terminated when the scope goes, so the next test starts with none.
class ScopedApplication {
 public:
  ScopedApplication() = default;
  ~ScopedApplication() {
    if (const auto application = UIApplication::sharedApplication()) {
      application->terminate();
    }
  }
  ScopedApplication(const ScopedApplication&) = delete;
  ScopedApplication& operator=(const ScopedApplication&) = delete;
};
