#pragma once

#include <memory>

#include "platform/corelocation/CLError.h"
#include "platform/corelocation/CLLocation.h"

class CLLocationManager;

// What a location manager reports to; every callback comes on the main thread.
class CLLocationManagerDelegate {
 public:
  virtual ~CLLocationManagerDelegate() = default;

  // A new fix; `oldLocation` is the manager's previous fix, or null.
  virtual void locationManagerDidUpdateToLocationFromLocation(
      const std::shared_ptr<CLLocationManager>& /*manager*/,
      const std::shared_ptr<CLLocation>& /*newLocation*/,
      const std::shared_ptr<CLLocation>& /*oldLocation*/) {}

  virtual void locationManagerDidFailWithError(
      const std::shared_ptr<CLLocationManager>& /*manager*/, const CLError& /*error*/) {}
};
