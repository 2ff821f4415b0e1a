/*
 * Answers each manager that starts updating with one fix at the configured position, delivered
 * later from the main queue.
 */
#include "platform/corelocation/SimulatedPositionSource.h"

#include "platform/corelocation/CLLocationManager.h"
#include "platform/foundation/MainQueue.h"

namespace platform {

namespace {
constexpr CLLocationAccuracy kSimulatedAccuracy = 5.0;
}

void SimulatedPositionSource::managerStartedUpdates(
    const std::shared_ptr<CLLocationManager>& manager) {
  // The manager is held weakly, so one destroyed before the task runs gets no fix instead of being
  // kept alive.
  MainQueue::main().post([weakManager = std::weak_ptr(manager), position = position_] {
    if (const auto target = weakManager.lock()) {
      target->deliverLocation(std::make_shared<CLLocation>(
          position, 0.0, kSimulatedAccuracy, -1.0, -1.0, -1.0, std::chrono::system_clock::now()));
    }
  });
}

}  // namespace platform
