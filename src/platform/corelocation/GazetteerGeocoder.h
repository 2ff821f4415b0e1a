#pragma once

#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/corelocation/Gazetteer.h"
#include "platform/corelocation/GeocoderService.h"

namespace platform {

// The offline reverse geocoder: the nearest place of the gazetteer names the
// placemark (name, its city as locality, its province, the country).
class GazetteerGeocoder : public GeocoderService {
 public:
  // Reads `file` on the first request; without one, the main bundle's
  // resource "gazetteer" of type "tsv".
  explicit GazetteerGeocoder(std::optional<std::filesystem::path> file = std::nullopt);

  // Nothing found: no placemark and kCLErrorGeocodeFoundNoResult. No
  // gazetteer: no placemark and kCLErrorNetwork, as when the service is out of
  // reach.
  void reverseGeocode(const std::shared_ptr<CLLocation>& location,
                      CLGeocodeCompletionHandler completion) override;

  // The placemark of a place, located at `location`.
  static std::shared_ptr<CLPlacemark> placemarkFor(const GazetteerPlace& place,
                                                   std::shared_ptr<CLLocation> location);

  // The gazetteer, loaded on first use; null when it cannot be read.
  const Gazetteer* gazetteer();

 private:
  std::optional<std::filesystem::path> file_;
  std::once_flag loadOnce_;
  std::optional<Gazetteer> gazetteer_;
};

}  // namespace platform
