/*
 * Turns replies from StandInWeather::replyFor into screen texts through WeatherQuery::handleReply
 * and a Texts owner that records what each display slot receives. The tests check the reply's
 * stamp, its sample marker, a plausible temperature and that it repeats for the same input, and
 * that a missing or empty city name gets the service's refusal.
 */
#include "StandInWeather.h"

#include <gtest/gtest.h>

#include <array>

#include "weather/WeatherQuery.h"

namespace {

// The six texts a weather screen would show for a reply.
class Texts : public WeatherQueryOwner {
 public:
  std::string UTFCityName() const override { return ""; }
  bool setDisplayText(WeatherDisplaySlot slot, std::optional<std::string> text) override {
    // The slot's value is the index into the six recorded texts.
    shown[static_cast<std::size_t>(slot)] = std::move(text);
    return true;
  }
  std::array<std::optional<std::string>, 6> shown;
};

// mktime reads the fields as local time; tm_mon counts from zero, and tm_isdst -1 lets mktime
// decide on daylight saving. A fixed moment lets the last check compare two replies.
std::chrono::system_clock::time_point aMorning() {
  std::tm local{};
  local.tm_year = 2016 - 1900;
  local.tm_mon = 10;
  local.tm_mday = 2;
  local.tm_hour = 9;
  local.tm_min = 41;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(StandInWeatherTest, AReplyHasTheServicesShapeAndSaysItIsASample) {
  const auto body = StandInWeather::replyFor("北京", aMorning());
  Texts texts;
  WeatherQuery::handleReply(texts, nlohmann::json::parse(body));
  // The expected stamp has zero minutes and seconds, although aMorning falls at 41 minutes past
  // the hour.
  EXPECT_EQ(texts.shown[0], "2016-11-02--09:00:00");
  EXPECT_NE(texts.shown[1]->find("示例"), std::string::npos);
  const auto temperature = std::stoi(*texts.shown[2]);
  EXPECT_GE(temperature, -5);
  EXPECT_LE(temperature, 29);
  EXPECT_NE(texts.shown[3]->find("示例"), std::string::npos);
  EXPECT_TRUE(texts.shown[4] && !texts.shown[4]->empty());
  EXPECT_TRUE(texts.shown[5]->ends_with("级"));
  EXPECT_EQ(body, StandInWeather::replyFor("北京", aMorning())) << "the same city, the same sample";
}

TEST(StandInWeatherTest, NoCityNameIsRefusedAsTheServiceDoes) {
  for (const auto& name : {std::optional<std::string>(), std::optional<std::string>("")}) {
    const auto reply = nlohmann::json::parse(StandInWeather::replyFor(name, aMorning()));
    EXPECT_EQ(reply["error_code"], 207301);
    EXPECT_TRUE(reply["result"].is_null());
  }
}

}  // namespace
