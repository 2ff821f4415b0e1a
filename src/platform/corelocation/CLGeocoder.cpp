/*
 * Hands reverse geocoding to the shared geocoder service, leaving the geocoder object stateless.
 */
#include "platform/corelocation/CLGeocoder.h"

void CLGeocoder::reverseGeocodeLocationCompletionHandler(
    const std::shared_ptr<CLLocation>& location, CLGeocodeCompletionHandler completionHandler) {
  // The geocoder keeps nothing, so the completion belongs to the service call alone.
  platform::GeocoderService::shared()->reverseGeocode(location, std::move(completionHandler));
}
