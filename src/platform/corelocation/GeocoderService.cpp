#include "GeocoderService.h"

#include <mutex>

#include "platform/corelocation/GazetteerGeocoder.h"

namespace platform {

namespace {

std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<GeocoderService>& sharedSlot() {
  static std::shared_ptr<GeocoderService> service;
  return service;
}

}  // namespace

std::shared_ptr<GeocoderService> GeocoderService::shared() {
  std::lock_guard lock(sharedMutex());
  auto& service = sharedSlot();
  if (!service) {
    service = std::make_shared<GazetteerGeocoder>();
  }
  return service;
}

void GeocoderService::setShared(std::shared_ptr<GeocoderService> service) {
  std::lock_guard lock(sharedMutex());
  sharedSlot() = std::move(service);
}

}  // namespace platform
