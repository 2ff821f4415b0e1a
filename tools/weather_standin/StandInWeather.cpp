/*
 * Turns a city name into the weather service's JSON text. A missing or empty name gets a refusal
 * with null "result" and error code 207301. Any other name is hashed once, and that seed picks
 * every sample value, so within one run a given name always gets the same reply. Only the date and
 * time come from `now`, in local time.
 */
#include "StandInWeather.h"

#include <array>
#include <ctime>
#include <functional>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

constexpr std::array kInfos = {"晴", "多云", "阴", "小雨", "小雪"};
constexpr std::array kDirections = {"东北风", "东风", "南风", "西北风", "北风"};

std::string formatted(std::chrono::system_clock::time_point now, const char* format) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // localtime_r fills the caller's own tm, so requests answered at the same time do not share one
  // result.
  localtime_r(&seconds, &local);
  std::ostringstream text;
  text << std::put_time(&local, format);
  return text.str();
}

}  // namespace

std::string StandInWeather::replyFor(const std::optional<std::string>& cityName,
                                     std::chrono::system_clock::time_point now) {
  if (!cityName || cityName->empty()) {
    return nlohmann::json{
        {"reason", "错误的城市名（本地示例服务）"}, {"result", nullptr}, {"error_code", 207301}}
        .dump();
  }
  const std::size_t seed = std::hash<std::string>{}(*cityName);
  // seed % 35 spans 0..34, so temperatures run from -5 to 29; a remainder of 3 gives -2.
  const auto temperature = static_cast<int>(seed % 35) - 5;
  // The time is cut to the whole hour, so 14:37 is reported as 14:00:00.
  const nlohmann::json realtime = {
      {"city_name", *cityName},
      {"date", formatted(now, "%Y-%m-%d")},
      {"time", formatted(now, "%H:00:00")},
      {"moon", std::string("农历") + kSampleMark},
      {"weather",
       {{"temperature", std::to_string(temperature)},
        {"humidity", std::to_string(30 + seed % 60)},
        {"info", std::string(kInfos[seed % kInfos.size()]) + kSampleMark}}},
      {"wind",
       {{"direct", kDirections[(seed / 7) % kDirections.size()]},
        {"power", std::to_string(1 + (seed / 11) % 5) + "级"}}},
  };
  return nlohmann::json{{"reason", "successed!（本地示例数据，不是真实天气）"},
                        {"result", {{"data", {{"realtime", realtime}}}}},
                        {"error_code", 0}}
      .dump();
}
