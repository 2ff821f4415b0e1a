// The app as a person uses it, headless: launch, the address, the chooser
// with a search, the query, the weather, a switch of city, a share, back.

#include <gtest/gtest.h>

#include <algorithm>

#include "FakeWeatherService.h"
#include "RecordingShareClient.h"
#include "ScopedApplication.h"
#include "ScopedMainBundle.h"
#include "ScopedScriptedLocation.h"
#include "ScopedShareLocation.h"
#include "ScopedSocialManager.h"
#include "ScopedStandardDefaults.h"
#include "ScopedUserAccountConfiguration.h"
#include "ScopedWeatherServiceHost.h"
#include "TempDir.h"
#include "app/AppClasses.h"
#include "app/AppDelegate.h"
#include "city/ChooseCityViewController.h"
#include "platform/accounts/UserAccountClient.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSLog.h"
#include "platform/share/SocialPlatformType.h"
#include "platform/share/SocialShareMenuView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "weather/ViewController.h"
#include "weather/weatherViewController.h"

namespace {

// Keys under which SetUp gives the fake service its replies.
constexpr auto kBeijing = "%E5%8C%97%E4%BA%AC";
constexpr auto kShanghai = "%E4%B8%8A%E6%B5%B7";

// A reply with error_code 0 and the realtime fields the weather screen shows; only moon,
// temperature and info differ between the two cities.
std::string sampleReply(const std::string& moon, const std::string& temperature,
                        const std::string& info) {
  return nlohmann::json{{"error_code", 0},
                        {"result",
                         {{"data",
                           {{"realtime",
                             {{"date", "2016-11-02"},
                              {"time", "09:00"},
                              {"moon", moon},
                              {"weather", {{"temperature", temperature}, {"info", info}}},
                              {"wind", {{"direct", "东北风"}, {"power", "3级"}}}}}}}}}}
      .dump();
}

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAppClasses();
    // Both replies are served with status 200 and a JSON content type.
    service.setReply(kBeijing, {200, "application/json", sampleReply("十月初三", "15", "晴")});
    service.setReply(kShanghai, {200, "application/json", sampleReply("十月初三", "18", "多云")});
  }

  // All lookups start from the running application's key window, so they work only after launch.
  std::shared_ptr<UIWindow> window() const {
    return UIApplication::sharedApplication()->keyWindow();
  }
  std::shared_ptr<UINavigationController> nav() const {
    return std::dynamic_pointer_cast<UINavigationController>(window()->rootViewController());
  }
  std::shared_ptr<UIViewController> top() const { return nav()->topViewController(); }

  // A person's tap in the middle of a view.
  void tap(const std::shared_ptr<UIView>& view) const {
    ASSERT_TRUE(view);
    // Layout runs first, so the view's frame in the window is current before its middle is taken;
    // the tap must report a hit.
    window()->layoutIfNeeded();
    const CGRect r = view->frameInWindow();
    ASSERT_TRUE(window()->tapAtPoint(CGPoint{CGRectGetMidX(r), CGRectGetMidY(r)}));
  }

  // The first view under `root` of this kind that `match` accepts.
  template <class View>
  static std::shared_ptr<View> find(const UIView& root, const std::function<bool(View&)>& match) {
    // Searches depth-first in subview order. A hidden view of the right kind is never returned,
    // but its subviews are still searched.
    for (const auto& child : root.subviews()) {
      auto typed = std::dynamic_pointer_cast<View>(child);
      if (typed && !typed->isHidden() && match(*typed)) {
        return typed;
      }
      if (auto inner = find<View>(*child, match)) {
        return inner;
      }
    }
    return nullptr;
  }
  std::shared_ptr<UIButton> button(const std::string& title) const {
    // Matches on the normal-state title, so the first visible button with that title wins.
    return find<UIButton>(
        *window(), [&](UIButton& b) { return b.titleForState(UIControlStateNormal) == title; });
  }
  std::shared_ptr<UITableViewCell> cell(const std::string& text) const {
    return find<UITableViewCell>(*window(),
                                 [&](UITableViewCell& c) { return c.textLabel()->text() == text; });
  }

  static bool runUntil(const std::function<bool()>& done) {
    return platform::MainQueue::main().runUntil(done);
  }

  // Picks a city in the chooser on top: search, then tap its row.
  void chooseCity(const std::string& search, const std::string& name) {
    const auto chooser = std::dynamic_pointer_cast<ChooseCityViewController>(top());
    ASSERT_TRUE(chooser);
    tap(chooser->searchBar());
    window()->typeText(search);
    // Search results appear only after the main queue runs, so the row is waited for before it is
    // tapped.
    ASSERT_TRUE(runUntil([&] { return cell(name) != nullptr; })) << name;
    tap(cell(name));
  }

  TempDir home;
  // Standard defaults live in a temporary home directory for the test.
  platform::ScopedStandardDefaults defaults{home.path()};
  platform::ScopedMainBundle bundle{{WEATHER_BUILD_RESOURCES_DIR}};
  platform::ScopedScriptedLocation location;
  platform::ScopedSocialManager share;
  // The launch configures the account client.
  ScopedUserAccountConfiguration accountConfiguration;
  FakeWeatherService service;
  // Points the app's weather requests at the fake service.
  ScopedWeatherServiceHost serviceHost{service.host()};
  platform::ScopedLogCapture log;
  ScopedShareLocation sharedLocation;
  // Declared last: the application goes first, while all it used is there.
  ScopedApplication application;
};

TEST_F(EndToEndTest, FromTheAddressThroughTwoCitiesToAShareAndBack) {
  ASSERT_TRUE(UIApplication::launch(std::nullopt, NSStringFromClass<AppDelegate>(), std::nullopt));
  auto client = std::make_shared<RecordingShareClient>();
  SocialManager::defaultManager()->setPlatformClient(SocialPlatformType_WechatSession, client);
  const auto homeScreen = std::dynamic_pointer_cast<ViewController>(top());
  ASSERT_TRUE(homeScreen);

  // The address of where the device is.
  ASSERT_EQ(location.source().deliverFix(39.908823, 116.397470), 1u);
  ASSERT_TRUE(location.geocoder().answerPlace("天安门", "北京市"));
  EXPECT_EQ(homeScreen->addressLabel()->text(), "天安门");
  EXPECT_EQ(homeScreen->addressLabel()->textColor(), UIColor::orangeColor());

  // The chooser, its located city, a search and a tap.
  tap(button("选择城市"));
  // The chooser asks for the location again, so a second fix and place are delivered for its
  // located city.
  ASSERT_EQ(location.source().deliverFix(39.908823, 116.397470), 1u);
  ASSERT_TRUE(location.geocoder().answerPlace("东城区", "北京市"));
  chooseCity("bei", "北京");
  EXPECT_EQ(top(), homeScreen);
  EXPECT_EQ(homeScreen->cityName()->text(), "北京");

  // The query and the weather.
  tap(button("查询天气"));
  const auto weather = std::dynamic_pointer_cast<weatherViewController>(top());
  ASSERT_TRUE(weather);
  window()->layoutIfNeeded();
  // After layout, the navigation title follows the chosen city.
  EXPECT_EQ(nav()->navigationBar()->titleLabel()->text(), "北京");
  // The labels fill only after the reply arrives, so the wind power is waited for before the rest
  // are checked.
  ASSERT_TRUE(runUntil([&] { return weather->powerLabel()->text() == "3级"; }));
  EXPECT_EQ(weather->cityAndDay()->text(), "2016-11-02--09:00");
  EXPECT_EQ(weather->nongli()->text(), "十月初三");
  EXPECT_EQ(weather->weatherLabel()->text(), "15");
  EXPECT_EQ(weather->infoLabel()->text(), "晴");
  EXPECT_EQ(weather->directLabel()->text(), "东北风");

  // Another city.
  tap(nav()->navigationBar()->rightButton());
  chooseCity("shanghai", "上海");
  EXPECT_EQ(top(), weather);
  window()->layoutIfNeeded();
  EXPECT_EQ(nav()->navigationBar()->titleLabel()->text(), "上海");
  ASSERT_TRUE(runUntil([&] { return weather->infoLabel()->text() == "多云"; }));
  EXPECT_EQ(weather->weatherLabel()->text(), "18");
  // Two cities give exactly two requests to the service.
  EXPECT_EQ(service.targets().size(), 2u);

  // A share to WeChat.
  log.clear();
  tap(button("分享"));
  const auto panel = find<SocialShareMenuView>(*window(), [](auto&) { return true; });
  ASSERT_TRUE(panel);
  // The session tile routes to the recording client installed after launch.
  tap(panel->tileForPlatform(SocialPlatformType_WechatSession));
  ASSERT_EQ(client->requests.size(), 1u);
  EXPECT_EQ(client->requests[0].text, "Hello Word！");
  // The kit's own log is on too; the screen writes its one line.
  const auto shared = [&] {
    const auto lines = log.messages();
    return std::count(lines.begin(), lines.end(), "分享成功");
  };
  // Waits for the screen's line to appear, then checks that it was written exactly once.
  ASSERT_TRUE(runUntil([&] { return shared() > 0; }));
  EXPECT_EQ(shared(), 1);

  // Back home, the field as it was.
  tap(nav()->navigationBar()->backButton());
  EXPECT_EQ(top(), homeScreen);
  // The home screen still shows the first city chosen.
  EXPECT_EQ(homeScreen->cityName()->text(), "北京");
}

}  // namespace
