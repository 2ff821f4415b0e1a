#include "ScriptedPositionSource.h"

#include <algorithm>

#include "platform/corelocation/CLLocationManager.h"

namespace platform {

void ScriptedPositionSource::managerStartedUpdates(
    const std::shared_ptr<CLLocationManager>& manager) {
  managers_.push_back(manager);
}

std::size_t ScriptedPositionSource::deliverFix(CLLocationDegrees latitude,
                                               CLLocationDegrees longitude) {
  return deliverLocation(
      std::make_shared<CLLocation>(CLLocationCoordinate2DMake(latitude, longitude), 0.0, 5.0, -1.0,
                                   -1.0, -1.0, std::chrono::system_clock::now()));
}

std::size_t ScriptedPositionSource::deliverLocation(const std::shared_ptr<CLLocation>& location) {
  // A delegate may start or release managers while it handles the fix, so
  // the receivers are fixed before the first delivery.
  const auto receivers = updatingManagers();
  for (const auto& manager : receivers) {
    manager->deliverLocation(location);
  }
  return receivers.size();
}

std::size_t ScriptedPositionSource::deliverFailure(int code) {
  const auto receivers = updatingManagers();
  for (const auto& manager : receivers) {
    manager->deliverFailure(CLError(code));
  }
  return receivers.size();
}

std::size_t ScriptedPositionSource::updatingManagerCount() const {
  return updatingManagers().size();
}

std::vector<std::shared_ptr<CLLocationManager>> ScriptedPositionSource::updatingManagers() const {
  std::vector<std::shared_ptr<CLLocationManager>> receivers;
  for (const auto& weakManager : managers_) {
    auto manager = weakManager.lock();
    // A manager that stopped and started again appears twice but gets one fix.
    if (manager && manager->isUpdatingLocation() &&
        std::find(receivers.begin(), receivers.end(), manager) == receivers.end()) {
      receivers.push_back(std::move(manager));
    }
  }
  return receivers;
}

}  // namespace platform
