#pragma once

#include <chrono>
#include <optional>
#include <string>

// The replies of the local stand-in weather service: the real service's shape
// ("result" / "data" / "realtime" with date, time, moon, weather and wind),
// filled with sample values that say they are samples. A city always gets the
// same sample; no city name gets the service's refusal 207301.
class StandInWeather {
 public:
  static constexpr const char* kSampleMark = "（示例）";

  // The JSON reply for the (decoded) city name, dated `now`.
  static std::string replyFor(const std::optional<std::string>& cityName,
                              std::chrono::system_clock::time_point now);
};
