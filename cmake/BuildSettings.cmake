# Build-time settings: service hosts, keys and IDs. None is written in the
# source; each is a cache variable that lands in a generated header. The
# defaults are placeholders of the right form (see README, "Settings").

set(WEATHER_SERVICE_HOST "weather.invalid" CACHE STRING
    "Host of the web weather service (no scheme, no path)")
set(WEATHER_SERVICE_KEY "00000000000000000000000000000000" CACHE STRING
    "Key of the web weather service: 32 hexadecimal digits")

set(WEATHER_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_SOURCE_DIR}/src/app/BuildSettings.h.in"
               "${WEATHER_GENERATED_DIR}/BuildSettings.h" @ONLY)

add_library(build_settings INTERFACE)
target_include_directories(build_settings INTERFACE "${WEATHER_GENERATED_DIR}")
