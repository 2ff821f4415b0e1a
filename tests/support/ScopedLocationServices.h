#pragma once

#include <memory>

#include "ScopedOverride.h"
#include "platform/corelocation/LocationServices.h"

// The given location services are the shared ones while alive; nullptr gives
// services made afresh from the machine's settings.
using ScopedLocationServices = ScopedOverride<std::shared_ptr<platform::LocationServices>,
                                              &platform::LocationServices::setShared>;
