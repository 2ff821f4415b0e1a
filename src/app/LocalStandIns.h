#pragma once

#include <optional>
#include <string>

// The run script's local stand-in services. A build whose weather service host
// is still the placeholder can be pointed at a stand-in on this machine
// through WEATHER_STANDIN_WEATHER_HOST ("127.0.0.1:<port>"); a configured
// build ignores the variable and talks only to its configured service.
class LocalStandIns {
 public:
  static constexpr const char* kWeatherHostVariable = "WEATHER_STANDIN_WEATHER_HOST";

  // The stand-in host to use: `value` when the placeholder is in force and
  // `value` is a loopback host with a port; none otherwise (with a log line
  // when a value is refused).
  static std::optional<std::string> weatherHost(bool placeholderInForce,
                                                const std::optional<std::string>& value);

  // Reads the environment and points the weather query at the stand-in.
  static void apply();
};
