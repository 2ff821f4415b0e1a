#pragma once

#include <memory>
#include <vector>

#include "platform/corelocation/CLError.h"
#include "platform/corelocation/CLLocation.h"
#include "platform/corelocation/PositionSource.h"

namespace platform {

// A position source for tests: fixes and failures arrive exactly when the test
// delivers them. Call from the main thread; delivery is immediate.
class ScriptedPositionSource : public PositionSource {
 public:
  void managerStartedUpdates(const std::shared_ptr<CLLocationManager>& manager) override;

  // A WGS-84 fix to every manager that is alive and updating; returns how many
  // got it.
  std::size_t deliverFix(CLLocationDegrees latitude, CLLocationDegrees longitude);
  std::size_t deliverLocation(const std::shared_ptr<CLLocation>& location);
  std::size_t deliverFailure(int code);

  // Every manager that started updates through this source, in order, held
  // weakly: an expired entry is a manager that was released.
  const std::vector<std::weak_ptr<CLLocationManager>>& managers() const { return managers_; }
  std::size_t updatingManagerCount() const;

 private:
  std::vector<std::shared_ptr<CLLocationManager>> updatingManagers() const;

  std::vector<std::weak_ptr<CLLocationManager>> managers_;
};

}  // namespace platform
