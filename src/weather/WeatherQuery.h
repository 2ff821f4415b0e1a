#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "weather/WeatherQueryOwner.h"

// The query of the web weather service behind loadDateFromNet, and the
// handling of its reply.
class WeatherQuery {
 public:
  // Sends one query for the owner's current UTFCityName and returns at once.
  // Later, on the main thread, a usable reply sets all six display texts (the
  // success path holds the owner until then), and a failure writes at most
  // one log line (the failure path holds nothing).
  static void loadDateFromNet(const std::shared_ptr<WeatherQueryOwner>& owner);

  // "http://<host>/onebox/weather/query?cityname=<name>&dtype=&key=<key>",
  // with the escaped name put in unchanged.
  static std::string queryURL(std::string_view UTFCityName);

  // The host the query goes to: the build-time setting unless replaced (the
  // tests put "127.0.0.1:<port>" here); nullopt restores the setting. The
  // setter answers the replacement it replaced.
  static std::string serviceHost();
  static std::optional<std::string> setServiceHost(std::optional<std::string> host);

  // The success path: a reply whose top-level "error_code" is 207301, 207302
  // or 207303 is the service refusing the query and goes to the failure path;
  // any other reply is shown.
  static void handleReply(WeatherQueryOwner& owner, const std::optional<nlohmann::json>& reply);

  // Sets the six texts from result/data/realtime; an unusable reply changes
  // nothing.
  static void showReply(WeatherQueryOwner& owner, const std::optional<nlohmann::json>& reply);

  // The failure path: logs the line of the service's codes 207301, 207302
  // and 207303; any other code logs nothing.
  static void logFailure(std::int64_t code);
};
