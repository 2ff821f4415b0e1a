/*
 * Builds a scripted position source and geocoder, wraps the source in location services with an
 * in-memory permission store, and installs both as the shared instances. The destructor puts back
 * the pair that was there before.
 */
#include "ScopedScriptedLocation.h"

namespace platform {

ScopedScriptedLocation::ScopedScriptedLocation(CLAuthorizationStatus status, bool servicesEnabled)
    : source_(std::make_shared<ScriptedPositionSource>()),
      geocoder_(std::make_shared<ScriptedGeocoder>()) {
  auto store = std::make_shared<LocationAuthorizationStore>();
  store->setStatus(status);
  services_ = std::make_shared<LocationServices>(
      servicesEnabled ? source_ : std::shared_ptr<PositionSource>(), std::move(store));
  previousServices_ = LocationServices::setShared(services_);
  previousGeocoder_ = GeocoderService::setShared(geocoder_);
}

ScopedScriptedLocation::~ScopedScriptedLocation() {
  LocationServices::setShared(std::move(previousServices_));
  GeocoderService::setShared(std::move(previousGeocoder_));
}

}  // namespace platform
