/*
 * Installs scripted location and geocoding services as the shared ones while the object lives, and
 * clears both shared slots to null when it is destroyed.
 */
#include "ScopedScriptedLocation.h"

namespace platform {

ScopedScriptedLocation::ScopedScriptedLocation(CLAuthorizationStatus status, bool servicesEnabled)
    : source_(std::make_shared<ScriptedPositionSource>()),
      geocoder_(std::make_shared<ScriptedGeocoder>()) {
  auto store = std::make_shared<LocationAuthorizationStore>();
  store->setStatus(status);
  // With services disabled the location services get no position source, while the store still
  // reports `status`.
  services_ = std::make_shared<LocationServices>(
      servicesEnabled ? source_ : std::shared_ptr<PositionSource>(), std::move(store));
  LocationServices::setShared(services_);
  GeocoderService::setShared(geocoder_);
}

ScopedScriptedLocation::~ScopedScriptedLocation() {
  LocationServices::setShared(nullptr);
  GeocoderService::setShared(nullptr);
}

}  // namespace platform
