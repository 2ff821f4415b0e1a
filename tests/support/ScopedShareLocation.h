#pragma once

#include "location/CCLocationManager.h"

// The shared location manager starts afresh within the scope and is
// forgotten when it goes, with whatever requests it still holds, so that no
// test sees another's remembered callbacks or values.
class ScopedShareLocation {
 public:
  ScopedShareLocation() { CCLocationManager::resetShareLocationForTesting(); }
  ~ScopedShareLocation() { CCLocationManager::resetShareLocationForTesting(); }
  ScopedShareLocation(const ScopedShareLocation&) = delete;
  ScopedShareLocation& operator=(const ScopedShareLocation&) = delete;
};
