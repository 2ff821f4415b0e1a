#pragma once

#include <memory>

class CLLocationManager;

namespace platform {

// Where fixes come from on a machine without location hardware.
class PositionSource {
 public:
  virtual ~PositionSource() = default;

  // `manager` has begun its updates with access granted. The source reports
  // to it (deliverLocation / deliverFailure, on the main thread) while it is
  // alive; it must hold the manager weakly.
  virtual void managerStartedUpdates(const std::shared_ptr<CLLocationManager>& manager) = 0;
};

}  // namespace platform
