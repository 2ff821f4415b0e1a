/*
 * Answers reverse-geocoding requests from the offline gazetteer. The first request loads it once,
 * from the given file or else the main bundle's gazetteer.tsv. After that, the nearest place of
 * China within its reach becomes a single placemark. Every outcome is posted to the main queue, so
 * the completion never runs during reverseGeocode.
 */
#include "platform/corelocation/GazetteerGeocoder.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSLog.h"

namespace platform {

namespace {
// The country field of every placemark this geocoder makes.
constexpr const char* kCountryName = "中国";
}

GazetteerGeocoder::GazetteerGeocoder(std::optional<std::filesystem::path> file)
    : file_(std::move(file)) {}

const Gazetteer* GazetteerGeocoder::gazetteer() {
  // The lambda runs once per object, even with concurrent callers. A load that found nothing is
  // not tried again, so later requests keep getting null.
  std::call_once(loadOnce_, [this] {
    auto file = file_;
    if (!file) {
      if (auto path = NSBundle::mainBundle()->pathForResourceOfType("gazetteer", "tsv")) {
        file = *path;
      }
    }
    if (file) {
      gazetteer_ = Gazetteer::load(*file);
    }
    if (!gazetteer_) {
      NSLog("The gazetteer (gazetteer.tsv) was not found; reverse geocoding finds no place.");
    }
  });
  return gazetteer_ ? &*gazetteer_ : nullptr;
}

std::shared_ptr<CLPlacemark> GazetteerGeocoder::placemarkFor(const GazetteerPlace& place,
                                                             std::shared_ptr<CLLocation> location) {
  // An empty locality or province becomes an absent field rather than an empty string.
  return CLPlacemark::placemarkWithFields(
      place.name, place.locality.empty() ? std::nullopt : std::optional(place.locality),
      place.province.empty() ? std::nullopt : std::optional(place.province), kCountryName,
      std::move(location));
}

void GazetteerGeocoder::reverseGeocode(const std::shared_ptr<CLLocation>& location,
                                       CLGeocodeCompletionHandler completion) {
  std::vector<std::shared_ptr<CLPlacemark>> placemarks;
  std::optional<CLError> error;
  const auto* places = gazetteer();
  if (!places) {
    error = CLError(kCLErrorNetwork);
  } else if (const auto* place = location ? places->placeAt(location->coordinate()) : nullptr) {
    placemarks.push_back(placemarkFor(*place, location));
  } else {
    error = CLError(kCLErrorGeocodeFoundNoResult);
  }
  // The placemarks and error are captured by value, so the posted task does not depend on this
  // call's locals.
  MainQueue::main().post(
      [completion = std::move(completion), placemarks = std::move(placemarks), error] {
        if (completion) {
          completion(placemarks, error);
        }
      });
}

}  // namespace platform
