/*
 * Exercises WeatherQuery::loadDateFromNet against a local FakeWeatherService that the fixture's
 * host override points queries at. A test stores a canned reply under a city name, queries for a
 * FakeOwner and runs the main queue until the query has let go of the owner. It then checks the
 * six slot texts, the order they were set in, the request targets and the log. FakeOwner writes
 * into a shared Display so results outlive it, and replies are built by editing the complete body
 * at a JSON pointer.
 */
#include "weather/WeatherQuery.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "BuildSettings.h"
#include "FakeWeatherService.h"
#include "IdleSocket.h"
#include "ScopedHTTPSessionConfiguration.h"
#include "ScopedWeatherServiceHost.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSLog.h"
#include "platform/net/HTTPSessionConfiguration.h"

using nlohmann::json;
using namespace std::chrono_literals;
using Slot = WeatherDisplaySlot;

namespace {

// Already percent-encoded; it is both the key the fake service answers under and the cityname
// value the query must send unchanged.
constexpr auto kBeijing = "%E5%8C%97%E4%BA%AC";

// The six texts in slot order; "before" until a query sets them.
using Texts = std::array<std::optional<std::string>, 6>;
// Non-empty, so an untouched slot can be told apart from one set to an empty string or to nullopt.
const Texts kUnchanged{"before", "before", "before", "before", "before", "before"};

// What the owner was shown; shared so that it outlives the owner.
struct Display {
  Texts texts = kUnchanged;
  std::vector<Slot> order;
};

class FakeOwner : public WeatherQueryOwner {
 public:
  // Passing an existing Display lets a test read what was shown after dropping its last pointer to
  // the owner.
  explicit FakeOwner(std::string cityName, std::shared_ptr<Display> shown = nullptr)
      : name(std::move(cityName)), display(shown ? shown : std::make_shared<Display>()) {}

  std::string UTFCityName() const override { return name; }
  // A slot in gone is refused with false and leaves no trace; any other is stored with its enum
  // value as the index and appended to order.
  bool setDisplayText(Slot slot, std::optional<std::string> text) override {
    if (gone.contains(slot)) {
      return false;
    }
    display->texts[static_cast<std::size_t>(slot)] = std::move(text);
    display->order.push_back(slot);
    return true;
  }

  std::string name;
  std::shared_ptr<Display> display;
  std::set<Slot> gone;
};

json completeReply() {
  return json::parse(FakeWeatherService::completeBody());
}

class WeatherQueryTest : public testing::Test {
 protected:
  void SetUp() override { platform::MainQueue::main(); }

  // Sends one query and runs the main queue until either callback has run
  // and been released (the success callback holds the owner until then).
  static void runQuery(const std::shared_ptr<FakeOwner>& owner) {
    WeatherQuery::loadDateFromNet(owner);
    // A use count of one means the query has released every copy of the owner it took, through
    // either callback.
    ASSERT_TRUE(platform::MainQueue::main().runUntil([&] { return owner.use_count() == 1; }));
  }

  // The texts after one query answered with `reply`.
  Texts textsFor(const FakeWeatherService::Reply& reply) {
    service_.setReply(kBeijing, reply);
    auto owner = std::make_shared<FakeOwner>(kBeijing);
    runQuery(owner);
    return owner->display->texts;
  }

  FakeWeatherService service_;
  // Declared after service_, so it is built after the service whose host it reads.
  ScopedWeatherServiceHost host_{service_.host()};
  platform::ScopedLogCapture log_;
};

FakeWeatherService::Reply jsonReply(const json& body) {
  return {200, "application/json", body.dump()};
}

// The complete reply with the value at `pointer` replaced, or removed.
json replyWith(const std::string& pointer, const json& value, bool remove = false) {
  auto reply = completeReply();
  // Removal splits the pointer into parent and last token, so /result/data/realtime/wind erases
  // key wind from realtime; otherwise the value replaces whatever was at the pointer.
  if (remove) {
    reply[json::json_pointer(pointer).parent_pointer()].erase(json::json_pointer(pointer).back());
  } else {
    reply[json::json_pointer(pointer)] = value;
  }
  return reply;
}

}  // namespace

TEST_F(WeatherQueryTest, CompleteReplySetsTheSixTextsInOrderFromTheURLAsBuilt) {
  service_.setReply(kBeijing, jsonReply(completeReply()));
  auto owner = std::make_shared<FakeOwner>(kBeijing);
  runQuery(owner);

  EXPECT_EQ(owner->display->texts,
            (Texts{"2016-11-02--09:00", "十月初三", "15", "晴", "东北风", "3级"}));
  EXPECT_EQ(owner->display->order,
            (std::vector<Slot>{Slot::cityAndDay, Slot::nongli, Slot::weatherLabel, Slot::infoLabel,
                               Slot::directLabel, Slot::powerLabel}));
  // The name goes in verbatim as cityname, with an empty dtype and the configured key.
  EXPECT_EQ(service_.targets(),
            std::vector<std::string>{std::string("/onebox/weather/query?cityname=") + kBeijing +
                                     "&dtype=&key=" + settings::kWeatherServiceKey});
  EXPECT_TRUE(log_.messages().empty());
}

struct PartialCase {
  const char* label;
  json reply;
  Texts texts;
};

TEST_F(WeatherQueryTest, PartialRepliesFillWhatTheyHold) {
  const std::string rt = "/result/data/realtime";
  // Temperature text yields its leading integer: -3 stays -3, 15.6 gives 15 and about 5 gives 0;
  // the number 7.9 gives 7, and null or absent gives 0. With no wind, both wind slots are empty.
  // Weather as a string leaves temperature 0 and no info. A missing date still leaves --09:00. A
  // non-string direct gives nullopt, while power 3 becomes 3.
  const PartialCase cases[] = {
      {"temperature -3",
       replyWith(rt + "/weather/temperature", "-3"),
       {"2016-11-02--09:00", "十月初三", "-3", "晴", "东北风", "3级"}},
      {"temperature 15.6",
       replyWith(rt + "/weather/temperature", "15.6"),
       {"2016-11-02--09:00", "十月初三", "15", "晴", "东北风", "3级"}},
      {"temperature without digits",
       replyWith(rt + "/weather/temperature", "about 5"),
       {"2016-11-02--09:00", "十月初三", "0", "晴", "东北风", "3级"}},
      {"temperature number 7.9",
       replyWith(rt + "/weather/temperature", 7.9),
       {"2016-11-02--09:00", "十月初三", "7", "晴", "东北风", "3级"}},
      {"temperature null",
       replyWith(rt + "/weather/temperature", nullptr),
       {"2016-11-02--09:00", "十月初三", "0", "晴", "东北风", "3级"}},
      {"temperature absent",
       replyWith(rt + "/weather/temperature", nullptr, true),
       {"2016-11-02--09:00", "十月初三", "0", "晴", "东北风", "3级"}},
      {"no wind",
       replyWith(rt + "/wind", nullptr, true),
       {"2016-11-02--09:00", "十月初三", "15", "晴", std::nullopt, std::nullopt}},
      {"weather not an object",
       replyWith(rt + "/weather", "晴"),
       {"2016-11-02--09:00", "十月初三", "0", std::nullopt, "东北风", "3级"}},
      {"no date, moon null",
       replyWith(rt + "/moon", nullptr)
           .patch(json::parse(R"([{"op":"remove","path":"/result/data/realtime/date"}])")),
       {"--09:00", std::nullopt, "15", "晴", "东北风", "3级"}},
      {"numbers and objects in text fields",
       replyWith(rt + "/wind", {{"direct", json::array({"东"})}, {"power", 3}}),
       {"2016-11-02--09:00", "十月初三", "15", "晴", std::nullopt, "3"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textsFor(jsonReply(c.reply)), c.texts) << c.label;
  }
  EXPECT_TRUE(log_.messages().empty());
}

TEST_F(WeatherQueryTest, AcceptsTheThreeContentTypesWithTheirParameters) {
  for (const char* type : {"text/html", "text/plain; charset=utf-8", "application/json"}) {
    // Index 2 is the temperature slot; a parameter after the semicolon does not stop a type being
    // accepted.
    EXPECT_EQ(textsFor({200, type, FakeWeatherService::completeBody()})[2], "15") << type;
  }
}

TEST_F(WeatherQueryTest, UnusableRepliesAndHTTPFailuresChangeNothingAndLogNothing) {
  // Bad shapes, an empty or truncated body, a 404 with a good body and the unaccepted text/json
  // type all leave every slot untouched.
  const FakeWeatherService::Reply cases[] = {
      jsonReply(json{{"reason", "x"}}),
      jsonReply(json{{"result", nullptr}}),
      jsonReply(replyWith("/result/data", json::array())),
      jsonReply(replyWith("/result/data/realtime", "realtime")),
      jsonReply(json::array({completeReply()})),
      jsonReply(json("text")),
      {200, "application/json", ""},
      {404, "application/json", FakeWeatherService::completeBody()},
      {200, "text/json", FakeWeatherService::completeBody()},
      {200, "application/json", "{\"result\":"},
  };
  for (const auto& reply : cases) {
    EXPECT_EQ(textsFor(reply), kUnchanged)
        << reply.status << " " << reply.contentType << " " << reply.body;
  }
  EXPECT_TRUE(log_.messages().empty());
}

struct ServiceCodeCase {
  json reply;
  Texts texts;
  std::vector<std::string> log;
};

TEST_F(WeatherQueryTest, ServiceCodesWithALogLineInAnOkReplyTakeTheFailurePath) {
  auto refused = [](std::int64_t code) {
    return json{{"reason", "refused"}, {"result", nullptr}, {"error_code", code}};
  };
  const Texts shown{"2016-11-02--09:00", "十月初三", "15", "晴", "东北风", "3级"};
  // Codes 207301 to 207303 log one line each and change nothing, while 10001 changes nothing
  // silently. On a complete reply, 207302 still takes the failure path, but 207304 and 10001 let
  // the result show. So only a code with a log line overrides a usable result.
  const ServiceCodeCase cases[] = {
      {refused(207301), kUnchanged, {"错误的城市名"}},
      {refused(207302), kUnchanged, {"查询不到信息"}},
      {refused(207303), kUnchanged, {"网络错误"}},
      {refused(10001), kUnchanged, {}},
      {replyWith("/error_code", 207302), kUnchanged, {"查询不到信息"}},
      {replyWith("/error_code", 207304), shown, {}},
      {replyWith("/error_code", 10001), shown, {}},
  };
  for (const auto& c : cases) {
    log_.clear();
    EXPECT_EQ(textsFor(jsonReply(c.reply)), c.texts) << c.reply;
    EXPECT_EQ(log_.messages(), c.log) << c.reply;
  }
}

TEST_F(WeatherQueryTest, SilentServiceEndsInTheFailurePathAfterTheTimeOut) {
  HTTPSessionConfiguration shortened;
  // Shortened so the query gives up quickly; the local host below points it at a socket that never
  // answers.
  shortened.timeoutInterval = 300ms;
  const ScopedHTTPSessionConfiguration configuration(shortened);
  IdleSocket silent(IdleSocket::Mode::Listening);
  const ScopedWeatherServiceHost host(silent.host());

  auto owner = std::make_shared<FakeOwner>(kBeijing);
  runQuery(owner);
  EXPECT_EQ(owner->display->texts, kUnchanged);
  EXPECT_TRUE(log_.messages().empty());
}

TEST_F(WeatherQueryTest, ReplyPastTheBodyCapFails) {
  auto body = FakeWeatherService::completeBody();
  // Trailing spaces keep the JSON valid, so only the size cap, passed by the body's own length,
  // can make it fail.
  body.append(HTTPSessionConfiguration{}.maximumBodySize, ' ');
  EXPECT_EQ(textsFor({200, "application/json", body}), kUnchanged);
}

TEST_F(WeatherQueryTest, EscapedNamesGoIntoTheURLByteForByte) {
  // Already-escaped names, including %20, %25 and unreserved characters; none is decoded or
  // escaped again.
  const std::string names[] = {kBeijing, "%E5%8C%97%20%E4%BA%AC", "100%25", "%41b-._~"};
  for (const auto& name : names) {
    service_.setReply(name, jsonReply(completeReply()));
    runQuery(std::make_shared<FakeOwner>(name));
    ASSERT_FALSE(service_.targets().empty());
    EXPECT_EQ(service_.targets().back(), "/onebox/weather/query?cityname=" + name +
                                             "&dtype=&key=" + settings::kWeatherServiceKey);
  }
}

// No fixture here, so no host override is active; the scoped override lasts only inside the
// braces.
TEST(WeatherQueryURLTest, HostIsTheSettingUnlessReplaced) {
  const std::string tail = "/onebox/weather/query?cityname=%E5%8C%97&dtype=&key=" +
                           std::string(settings::kWeatherServiceKey);
  EXPECT_EQ(WeatherQuery::serviceHost(), settings::kWeatherServiceHost);
  EXPECT_EQ(WeatherQuery::queryURL("%E5%8C%97"),
            "http://" + std::string(settings::kWeatherServiceHost) + tail);
  {
    const ScopedWeatherServiceHost host("127.0.0.1:8080");
    EXPECT_EQ(WeatherQuery::queryURL("%E5%8C%97"), "http://127.0.0.1:8080" + tail);
  }
  EXPECT_EQ(WeatherQuery::serviceHost(), settings::kWeatherServiceHost);
}

TEST_F(WeatherQueryTest, OverlappingQueriesEndWithTheUsableReplyThatArrivedLast) {
  auto early = replyWith("/result/data/realtime/moon", "early");
  auto late = replyWith("/result/data/realtime/moon", "late");
  // The first reply is held until released, so the second query's reply lands first.
  service_.setReply("first", {200, "application/json", late.dump(), /*held=*/true});
  service_.setReply("second", jsonReply(early));

  auto owner = std::make_shared<FakeOwner>("first");
  WeatherQuery::loadDateFromNet(owner);
  // Each call takes the name the owner reports at that moment.
  owner->name = "second";
  WeatherQuery::loadDateFromNet(owner);
  auto& queue = platform::MainQueue::main();
  ASSERT_TRUE(queue.runUntil([&] { return owner->display->texts[1] == "early"; }));
  service_.release("first");
  ASSERT_TRUE(queue.runUntil([&] { return owner.use_count() == 1; }));
  EXPECT_EQ(owner->display->texts[1], "late");
  // Twelve entries: both replies set all six slots, and the later arrival overwrote the earlier
  // one.
  EXPECT_EQ(owner->display->order.size(), 12u);
}

TEST_F(WeatherQueryTest, ReplyReachesAnOwnerNobodyElseHoldsAnyMore) {
  service_.setReply(kBeijing, {200, "application/json", FakeWeatherService::completeBody(), true});
  auto display = std::make_shared<Display>();
  auto owner = std::make_shared<FakeOwner>(kBeijing, display);
  std::weak_ptr<FakeOwner> watch = owner;
  WeatherQuery::loadDateFromNet(owner);
  // The query still holds the owner once the test drops its pointer, as watch shows.
  owner.reset();
  EXPECT_FALSE(watch.expired());

  service_.release(kBeijing);
  ASSERT_TRUE(platform::MainQueue::main().runUntil([&] { return watch.expired(); }));
  EXPECT_EQ(display->texts[0], "2016-11-02--09:00");
}

TEST_F(WeatherQueryTest, SlotWhoseLabelIsGoneIsPassedOver) {
  service_.setReply(kBeijing, jsonReply(completeReply()));
  auto owner = std::make_shared<FakeOwner>(kBeijing);
  owner->gone = {Slot::nongli, Slot::infoLabel};
  // Refused slots keep before, and a refusal does not stop the remaining slots from being set.
  runQuery(owner);
  EXPECT_EQ(owner->display->texts,
            (Texts{"2016-11-02--09:00", "before", "15", "before", "东北风", "3级"}));
}
