#include "app/LocalStandIns.h"

#include <cstdlib>
#include <regex>

#include "BuildSettings.h"
#include "platform/foundation/NSLog.h"
#include "weather/WeatherQuery.h"

std::optional<std::string> LocalStandIns::weatherHost(bool placeholderInForce,
                                                      const std::optional<std::string>& value) {
  if (!value) {
    return std::nullopt;
  }
  if (!placeholderInForce) {
    NSLog(std::string(kWeatherHostVariable) +
          " is ignored: this build talks to its configured weather service.");
    return std::nullopt;
  }
  static const std::regex loopback(R"(127\.0\.0\.1:[1-9][0-9]{0,4})");
  if (!std::regex_match(*value, loopback) || std::stoi(value->substr(10)) > 65535) {
    NSLog(std::string(kWeatherHostVariable) + " must be 127.0.0.1:<port>; it is ignored.");
    return std::nullopt;
  }
  return value;
}

void LocalStandIns::apply() {
  // An unset variable gives no value, which weatherHost turns down without a log line.
  const char* value = std::getenv(kWeatherHostVariable);
  const auto host = weatherHost(settings::kWeatherServiceIsPlaceholder,
                                value ? std::optional<std::string>(value) : std::nullopt);
  if (host) {
    WeatherQuery::setServiceHost(*host);
    NSLog("Weather queries go to the local stand-in service at " + *host +
          " (sample data, not real weather).");
  }
}
