/*
 * Serves weather queries over a LoopbackServer on loopback. Replies are looked up by the raw
 * cityname query value. Handlers run on the server's threads. Each one records its target, then
 * blocks on released_ while its city's reply is held. setReply, release and the destructor change
 * shared state under mutex_. server_ is declared after the mutex, map and condition variable, so
 * it is destroyed before them and after the destructor body has woken every waiting handler.
 */
#include "FakeWeatherService.h"

#include <nlohmann/json.hpp>

namespace {

// Takes the text after "cityname=" up to the next '&' or the end, without unescaping. For
// "/q?cityname=ab&k=1", start is 3, the key is 9 long and end is 14, so the length is 14-3-9=2 and
// the result is "ab". When there is no '&', end is npos, the length wraps to a huge value, and
// substr stops at the end of the string. A target with no cityname yields "", which matches only a
// reply set for the empty name.
std::string cityNameOf(const std::string& target) {
  const std::string key = "cityname=";
  const auto start = target.find(key);
  if (start == std::string::npos) {
    return {};
  }
  const auto end = target.find('&', start);
  return target.substr(start + key.size(), end - start - key.size());
}

}  // namespace

FakeWeatherService::FakeWeatherService() {
  // The route is registered before start() so no request can arrive unrouted.
  server_.http().Get("/onebox/weather/query",
                     [this](const httplib::Request& request, httplib::Response& response) {
                       answer(request, response);
                     });
  server_.start();
}

// Sets stopping_ so every handler still waiting on a held reply answers at once.
FakeWeatherService::~FakeWeatherService() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  released_.notify_all();
}

void FakeWeatherService::setReply(const std::string& cityName, Reply reply) {
  std::lock_guard lock(mutex_);
  replies_[cityName] = std::move(reply);
}

// Clears held only when a reply exists, but notifies either way; waiting handlers recheck their
// own city under the lock.
void FakeWeatherService::release(const std::string& cityName) {
  std::lock_guard lock(mutex_);
  if (auto found = replies_.find(cityName); found != replies_.end()) {
    found->second.held = false;
  }
  released_.notify_all();
}

std::vector<std::string> FakeWeatherService::targets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

void FakeWeatherService::answer(const httplib::Request& request, httplib::Response& response) {
  const auto cityName = cityNameOf(request.target);
  std::unique_lock lock(mutex_);
  // Recorded before any waiting, so targets() also lists requests whose reply is still held.
  targets_.push_back(request.target);
  const auto held = [&] {
    const auto found = replies_.find(cityName);
    return found != replies_.end() && found->second.held;
  };
  // The predicate is rechecked after every wake-up, so a release for another city or a spurious
  // wake leaves this request waiting.
  released_.wait(lock, [&] { return stopping_ || !held(); });
  // Looked up again after the wait, because setReply may have replaced the reply meanwhile. A city
  // with no reply gets a bare 404.
  const auto found = replies_.find(cityName);
  if (found == replies_.end()) {
    response.status = 404;
    return;
  }
  response.status = found->second.status;
  response.set_content(found->second.body, found->second.contentType.c_str());
}

// A full reply body with reason, error code, a realtime block of city, date, time, moon, weather
// and wind, and a life block.
std::string FakeWeatherService::completeBody() {
  return nlohmann::json{
      {"reason", "successed!"},
      {"error_code", 0},
      {"result",
       {{"data",
         {{"realtime",
           {{"city_name", "北京"},
            {"date", "2016-11-02"},
            {"time", "09:00"},
            {"moon", "十月初三"},
            {"weather", {{"temperature", "15"}, {"humidity", "40"}, {"info", "晴"}}},
            {"wind", {{"direct", "东北风"}, {"power", "3级"}}}}},
          {"life", {{"date", "2016-11-02"}}}}}}}}
      .dump();
}
