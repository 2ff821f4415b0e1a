#pragma once

#include <memory>

#include "ScopedOverride.h"
#include "platform/corelocation/GeocoderService.h"

// CLGeocoder asks the given service while alive; nullptr gives an offline
// geocoder made afresh, over the main bundle of the time.
using ScopedGeocoderService = ScopedOverride<std::shared_ptr<platform::GeocoderService>,
                                             &platform::GeocoderService::setShared>;
