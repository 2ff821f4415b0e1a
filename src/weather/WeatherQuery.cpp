#include "weather/WeatherQuery.h"

#include "BuildSettings.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/ProcessSlot.h"
#include "platform/net/HTTPSessionManager.h"
#include "weather/resultModel.h"

namespace {

platform::ProcessSlot<std::optional<std::string>>& replacedHost() {
  static platform::ProcessSlot<std::optional<std::string>> host;
  return host;
}

// `object[key]` when it exists, else null; never inserts.
const nlohmann::json& member(const nlohmann::json& object, const char* key) {
  static const nlohmann::json null;
  if (!object.is_object()) {
    return null;
  }
  const auto found = object.find(key);
  return found == object.end() ? null : *found;
}

// The log line of each of the service's result codes that has one.
const char* failureLine(std::int64_t code) {
  switch (code) {
    case 207301:
      return "错误的城市名";
    case 207302:
      return "查询不到信息";
    case 207303:
      return "网络错误";
    default:
      return nullptr;
  }
}

// The service refuses a query with status 200 and its result code in
// "error_code". Only the codes with a log line count as refusals here: any
// other reply is shown if it can be, as a reply without a code would be.
std::optional<std::int64_t> refusalCode(const nlohmann::json& reply) {
  const auto& code = member(reply, "error_code");
  if (!code.is_number_integer()) {
    return std::nullopt;
  }
  const auto value = platform::integerFromValue(code);
  return failureLine(value) ? std::optional(value) : std::nullopt;
}

}  // namespace

void WeatherQuery::loadDateFromNet(const std::shared_ptr<WeatherQueryOwner>& owner) {
  if (!owner) {
    return;
  }
  auto manager = HTTPSessionManager::manager();
  const std::string url = queryURL(owner->UTFCityName());
  manager->responseSerializer.acceptableContentTypes = {"text/html", "text/plain",
                                                        "application/json"};
  manager->GET(
      url,
      [owner](const std::shared_ptr<HTTPDataTask>&, const std::optional<nlohmann::json>& reply) {
        handleReply(*owner, reply);
      },
      [](const std::shared_ptr<HTTPDataTask>&, const HTTPError& error) { logFailure(error.code); });
}

std::string WeatherQuery::queryURL(std::string_view UTFCityName) {
  std::string url = "http://";
  url += serviceHost();
  url += "/onebox/weather/query?cityname=";
  url += UTFCityName;
  url += "&dtype=&key=";
  url += settings::kWeatherServiceKey;
  return url;
}

std::string WeatherQuery::serviceHost() {
  return replacedHost().get().value_or(settings::kWeatherServiceHost);
}

std::optional<std::string> WeatherQuery::setServiceHost(std::optional<std::string> host) {
  return replacedHost().set(std::move(host));
}

void WeatherQuery::handleReply(WeatherQueryOwner& owner,
                               const std::optional<nlohmann::json>& reply) {
  if (reply) {
    if (const auto code = refusalCode(*reply)) {
      logFailure(*code);
      return;
    }
  }
  showReply(owner, reply);
}

void WeatherQuery::showReply(WeatherQueryOwner& owner, const std::optional<nlohmann::json>& reply) {
  if (!reply) {
    return;
  }
  const auto& realtime = member(member(member(*reply, "result"), "data"), "realtime");
  if (!realtime.is_object()) {
    return;
  }
  // A missing date or time stands as the empty text around the "--".
  const auto first = resultModel::modlesWithDictionary(realtime);
  owner.setDisplayText(WeatherDisplaySlot::cityAndDay,
                       first.date.value_or("") + "--" + first.time.value_or(""));
  owner.setDisplayText(WeatherDisplaySlot::nongli, first.moon);

  const auto second = resultModel::modlesWithDictionary(member(realtime, "weather"));
  owner.setDisplayText(WeatherDisplaySlot::weatherLabel, std::to_string(second.temperature));
  owner.setDisplayText(WeatherDisplaySlot::infoLabel, second.info);

  const auto third = resultModel::modlesWithDictionary(member(realtime, "wind"));
  owner.setDisplayText(WeatherDisplaySlot::directLabel, third.direct);
  owner.setDisplayText(WeatherDisplaySlot::powerLabel, third.power);
}

void WeatherQuery::logFailure(std::int64_t code) {
  if (const char* line = failureLine(code)) {
    NSLog(line);
  }
}
