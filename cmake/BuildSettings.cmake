# Build-time settings: service hosts, keys and IDs. None is written in the
# source; each is a cache variable that lands in a generated header. The
# defaults are placeholders of the right form (see README, "Settings").

set(WEATHER_SERVICE_HOST "weather.invalid" CACHE STRING
    "Host of the web weather service (no scheme, no path)")
set(WEATHER_SERVICE_KEY "00000000000000000000000000000000" CACHE STRING
    "Key of the web weather service: 32 hexadecimal digits")

# User-account service. Its base URL must be https://host[:port][/path]; plain
# http is only allowed for a loopback address, where the local stand-in
# (tools/account_standin) serves it by default.
set(ACCOUNT_SERVICE_BASE_URL "http://127.0.0.1:47300" CACHE STRING
    "Base URL of the user-account service: https://host[:port][/path], or http for loopback")
include("${CMAKE_CURRENT_LIST_DIR}/AccountServiceURL.cmake")
account_service_url_error("${ACCOUNT_SERVICE_BASE_URL}" account_url_error)
if(account_url_error)
  message(FATAL_ERROR "ACCOUNT_SERVICE_BASE_URL ${account_url_error}; got '${ACCOUNT_SERVICE_BASE_URL}'")
endif()

set(WEATHER_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_SOURCE_DIR}/src/app/BuildSettings.h.in"
               "${WEATHER_GENERATED_DIR}/BuildSettings.h" @ONLY)

add_library(build_settings INTERFACE)
target_include_directories(build_settings INTERFACE "${WEATHER_GENERATED_DIR}")
