#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/corelocation/CLError.h"
#include "platform/corelocation/CLLocation.h"
#include "platform/corelocation/CLPlacemark.h"

// Called once with the places found (empty when none was) and an error.
using CLGeocodeCompletionHandler =
    std::function<void(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks,
                       const std::optional<CLError>& error)>;

namespace platform {

// What answers CLGeocoder's requests: the offline gazetteer, or a test's script.
class GeocoderService {
 public:
  virtual ~GeocoderService() = default;

  // The completion is called once, on the main thread, never during this call.
  virtual void reverseGeocode(const std::shared_ptr<CLLocation>& location,
                              CLGeocodeCompletionHandler completion) = 0;

  // The offline geocoder over the main bundle's gazetteer, unless replaced.
  static std::shared_ptr<GeocoderService> shared();
  // Replaces the shared service (tests) and answers the one replaced; nullptr
  // restores the offline one.
  static std::shared_ptr<GeocoderService> setShared(std::shared_ptr<GeocoderService> service);
};

}  // namespace platform
