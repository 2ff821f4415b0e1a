#pragma once

#include <optional>
#include <string>

#include "ScopedOverride.h"
#include "weather/WeatherQuery.h"

// Weather queries go to the given host (a test's fake service) while alive.
using ScopedWeatherServiceHost =
    ScopedOverride<std::optional<std::string>, &WeatherQuery::setServiceHost>;
