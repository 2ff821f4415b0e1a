#pragma once

#include <memory>

#include "ScriptedGeocoder.h"
#include "ScriptedPositionSource.h"
#include "platform/corelocation/CLAuthorizationStatus.h"
#include "platform/corelocation/LocationServices.h"

namespace platform {

// For one test: location services backed by a scripted position source (or
// off), the permission given, kept in memory, and a scripted geocoder. What
// was there before (the defaults, or an enclosing scope's) comes back when it
// goes.
class ScopedScriptedLocation {
 public:
  explicit ScopedScriptedLocation(
      CLAuthorizationStatus status = kCLAuthorizationStatusAuthorizedAlways,
      bool servicesEnabled = true);
  ~ScopedScriptedLocation();
  ScopedScriptedLocation(const ScopedScriptedLocation&) = delete;
  ScopedScriptedLocation& operator=(const ScopedScriptedLocation&) = delete;

  ScriptedPositionSource& source() const { return *source_; }
  ScriptedGeocoder& geocoder() const { return *geocoder_; }
  LocationServices& services() const { return *services_; }

 private:
  std::shared_ptr<ScriptedPositionSource> source_;
  std::shared_ptr<ScriptedGeocoder> geocoder_;
  std::shared_ptr<LocationServices> services_;
  std::shared_ptr<LocationServices> previousServices_;
  std::shared_ptr<GeocoderService> previousGeocoder_;
};

}  // namespace platform
