#pragma once

#include "platform/corelocation/CLLocationCoordinate2D.h"
#include "platform/corelocation/PositionSource.h"

namespace platform {

// A fixed WGS-84 position the user configured, as a phone simulator offers:
// every manager that starts updating gets one fix there, from the main queue.
class SimulatedPositionSource : public PositionSource {
 public:
  explicit SimulatedPositionSource(CLLocationCoordinate2D position) : position_(position) {}

  void managerStartedUpdates(const std::shared_ptr<CLLocationManager>& manager) override;

  CLLocationCoordinate2D position() const { return position_; }

 private:
  CLLocationCoordinate2D position_;
};

}  // namespace platform
