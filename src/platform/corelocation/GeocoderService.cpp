/*
 * Keeps the process-wide geocoding service in a ProcessSlot. The slot's factory makes a
 * GazetteerGeocoder with no file, so that geocoder reads the main bundle's gazetteer on its first
 * request. shared() and setShared() only forward to the slot.
 */
#include "platform/corelocation/GeocoderService.h"

#include "platform/corelocation/GazetteerGeocoder.h"
#include "platform/foundation/ProcessSlot.h"

namespace platform {

namespace {

ProcessSlot<std::shared_ptr<GeocoderService>>& sharedSlot() {
  static ProcessSlot<std::shared_ptr<GeocoderService>> service(
      [] { return std::make_shared<GazetteerGeocoder>(); });
  return service;
}

}  // namespace

std::shared_ptr<GeocoderService> GeocoderService::shared() {
  return sharedSlot().get();
}

std::shared_ptr<GeocoderService> GeocoderService::setShared(
    std::shared_ptr<GeocoderService> service) {
  return sharedSlot().set(std::move(service));
}

}  // namespace platform
