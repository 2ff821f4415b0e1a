#pragma once

#include <memory>

#include "platform/corelocation/GeocoderService.h"

// Turns a position into places. Offline: answered by the platform's geocoder
// service; the completion comes whether or not the geocoder is still held.
class CLGeocoder {
 public:
  void reverseGeocodeLocationCompletionHandler(const std::shared_ptr<CLLocation>& location,
                                               CLGeocodeCompletionHandler completionHandler);
};
