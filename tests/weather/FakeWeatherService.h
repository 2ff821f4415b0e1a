#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

// The web weather service on loopback. Answers GET /onebox/weather/query by
// the raw (still escaped) cityname value, records every request target, and
// can hold a reply back until the test releases it.
class FakeWeatherService {
 public:
  struct Reply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    bool held = false;  // wait for release(cityName) before answering
  };

  FakeWeatherService();
  ~FakeWeatherService();

  // The reply for every query of `cityName` (escaped form); others get 404.
  void setReply(const std::string& cityName, Reply reply);
  void release(const std::string& cityName);

  std::string host() const { return server_.host(); }
  std::vector<std::string> targets() const;

  static std::string completeBody();

 private:
  void answer(const httplib::Request& request, httplib::Response& response);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> targets_;
  bool stopping_ = false;
  LoopbackServer server_;
};
