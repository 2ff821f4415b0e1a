/*
 * Adapts the shared location services to a per-object manager. Starting registers the manager with
 * the services through a shared pointer to itself, while stopping only lowers a flag. Incoming
 * fixes and failures are therefore dropped here while the manager is not updating. Reported fixes
 * pass a distance filter against the last reported fix before reaching the weakly held delegate.
 */
#include "platform/corelocation/CLLocationManager.h"

#include <utility>

#include "platform/corelocation/LocationServices.h"

bool CLLocationManager::locationServicesEnabled() {
  return platform::LocationServices::shared()->enabled();
}

CLAuthorizationStatus CLLocationManager::authorizationStatus() {
  return platform::LocationServices::shared()->authorizationStatus();
}

void CLLocationManager::setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate) {
  delegate_ = std::move(delegate);
}

void CLLocationManager::requestAlwaysAuthorization() {
  platform::LocationServices::shared()->requestAuthorization(platform::AuthorizationKind::Always);
}

void CLLocationManager::requestWhenInUseAuthorization() {
  platform::LocationServices::shared()->requestAuthorization(
      platform::AuthorizationKind::WhenInUse);
}

void CLLocationManager::startUpdatingLocation() {
  // Repeated starts do nothing, so the manager is registered with the services once per start.
  if (updating_) {
    return;
  }
  updating_ = true;
  // A manager not owned by a shared_ptr has no weak self; it is marked updating but never
  // registered.
  if (auto self = weak_from_this().lock()) {
    platform::LocationServices::shared()->startUpdates(self);
  }
}

void CLLocationManager::stopUpdatingLocation() {
  // The services are not told; their later deliveries are simply ignored until the next start.
  updating_ = false;
}

void CLLocationManager::deliverLocation(const std::shared_ptr<CLLocation>& location) {
  if (!updating_ || !location) {
    return;
  }
  // Only a positive filter with an earlier fix applies. E.g. with a filter of 100, a fix 60 m from
  // the last reported one is dropped and location_ keeps the old fix, so later fixes are measured
  // against the last one reported, not the last one received.
  if (distanceFilter_ > 0.0 && location_ &&
      location->distanceFromLocation(*location_) < distanceFilter_) {
    return;
  }
  // The fix is recorded even when no delegate is alive.
  const auto oldLocation = std::exchange(location_, location);
  // The delegate may release this manager while it handles the fix.
  const auto self = weak_from_this().lock();
  if (const auto delegate = delegate_.lock()) {
    delegate->locationManagerDidUpdateToLocationFromLocation(self, location, oldLocation);
  }
}

void CLLocationManager::deliverFailure(const CLError& error) {
  if (!updating_) {
    return;
  }
  // A failure leaves the last fix as it is.
  const auto self = weak_from_this().lock();
  if (const auto delegate = delegate_.lock()) {
    delegate->locationManagerDidFailWithError(self, error);
  }
}
