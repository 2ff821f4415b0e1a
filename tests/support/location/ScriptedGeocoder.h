#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/corelocation/GeocoderService.h"

namespace platform {

// A geocoder for tests: requests wait until the test answers them, oldest
// first. Answers run the completion at once, on the calling (main) thread.
class ScriptedGeocoder : public GeocoderService {
 public:
  void reverseGeocode(const std::shared_ptr<CLLocation>& location,
                      CLGeocodeCompletionHandler completion) override;

  std::size_t pendingCount() const { return pending_.size(); }
  // Every location asked about, in order, answered or not.
  const std::vector<std::shared_ptr<CLLocation>>& requestedLocations() const {
    return requestedLocations_;
  }

  // Answers the oldest pending request; false when none is pending.
  bool answer(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks,
              const std::optional<CLError>& error = std::nullopt);
  // One placemark with this name and locality (either may be absent).
  bool answerPlace(const std::optional<std::string>& name,
                   const std::optional<std::string>& locality);
  // No placemark, with kCLErrorGeocodeFoundNoResult.
  bool answerNothing();

 private:
  std::deque<CLGeocodeCompletionHandler> pending_;
  std::vector<std::shared_ptr<CLLocation>> requestedLocations_;
};

}  // namespace platform
