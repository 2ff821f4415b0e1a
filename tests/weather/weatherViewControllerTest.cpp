/*
 * Drives weatherViewController in a navigation screen fixture with a fake weather service and fake
 * social-share clients. Each test pushes the screen for a city and runs the main queue until a
 * request or reply has landed. It then checks the six labels, the title and bar item, the request
 * targets and the log. Later cases follow the city chooser's callback back into the screen, the
 * share panel through to a platform client, and which pending callbacks still hold the screen once
 * it is popped. The last case compares the laid-out view tree with expected files.
 */
#include "weather/weatherViewController.h"

#include <gtest/gtest.h>

#include "ExpectedFile.h"
#include "ScreenFixture.h"
#include "location/CCLocationManager.h"
#include "platform/foundation/MainQueue.h"
#include "platform/share/SocialPlatformType.h"
#include "platform/share/SocialShareMenuView.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/ViewTreeDump.h"

using screenfixture::kBeijing;
using screenfixture::kShanghai;
using screenfixture::replyBody;

namespace {

class WeatherScreenTest : public screenfixture::ScreenTest {
 protected:
  void SetUp() override {
    // Each city answers at once with a body tagged by its name, so any label shows which reply is
    // on show; a test needing a held reply replaces one.
    service.setReply(kBeijing, {200, "application/json", replyBody("北京")});
    service.setReply(kShanghai, {200, "application/json", replyBody("上海")});
  }

  // The weather of `name` on show, its first reply shown.
  std::shared_ptr<weatherViewController> showWeather(const std::string& name, const char* tag) {
    auto screen = pushWeather(name);
    // The nongli label reading the tag plus 月 is the sign that the first reply has landed.
    EXPECT_TRUE(runUntil([&] { return screen->nongli()->text() == std::string(tag) + "月"; }));
    return screen;
  }

  static std::vector<std::optional<std::string>> labelTexts(const weatherViewController& screen) {
    // In the same order as the display slots.
    return {screen.cityAndDay()->text(),   screen.nongli()->text(),
            screen.weatherLabel()->text(), screen.infoLabel()->text(),
            screen.directLabel()->text(),  screen.powerLabel()->text()};
  }

  static std::vector<std::optional<std::string>> textsOf(const std::string& tag) {
    // Expected labels for a replyBody(tag) reply; for example, tag 北京 gives nongli 北京月 and power
    // 北京级, and temperature is always 15.
    return {"2016-11-02--" + tag, tag + "月", "15", tag + "晴", tag + "风", tag + "级"};
  }

  std::shared_ptr<UIButton> shareButton(weatherViewController& screen) const {
    // The first UIButton among the view's direct subviews, or nullptr if there is none.
    for (const auto& view : screen.view()->subviews()) {
      if (auto button = std::dynamic_pointer_cast<UIButton>(view)) {
        return button;
      }
    }
    return nullptr;
  }

  // The share panel over the window, or none.
  std::shared_ptr<SocialShareMenuView> panel() const {
    for (const auto& view : window->subviews()) {
      if (auto found = std::dynamic_pointer_cast<SocialShareMenuView>(view)) {
        return found;
      }
    }
    return nullptr;
  }
};

TEST_F(WeatherScreenTest, SetUpTitlesTheScreenAddsTheSwitchButtonAndSendsOneQuery) {
  auto screen = pushWeather(kBeijing);
  EXPECT_EQ(screen->navigationItem()->title(), "北京");
  const auto item = screen->navigationItem()->rightBarButtonItem();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->title(), "切换城市");
  EXPECT_EQ(item->style(), UIBarButtonItemStyleDone);
  // Checked before the queue runs, so the reply cannot have landed yet.
  EXPECT_EQ(labelTexts(*screen), std::vector<std::optional<std::string>>(6, "--"))
      << "the storyboard's first texts until the reply";

  ASSERT_TRUE(runUntil([&] { return screen->powerLabel()->text() == "北京级"; }));
  EXPECT_EQ(labelTexts(*screen), textsOf("北京"));
  // One request: setting up sends a single query.
  ASSERT_EQ(service.targets().size(), 1u);
  EXPECT_EQ(service.targets()[0], std::string("/onebox/weather/query?cityname=") + kBeijing +
                                      "&dtype=&key=00000000000000000000000000000000");

  item->tap();
  EXPECT_TRUE(chooserOnTop()) << "the item's action is chooseCity";
}

struct TitleCase {
  const char* name;
  std::optional<std::string> title;
};

TEST_F(WeatherScreenTest, TheTitleIsTheNameDecodedAndTheQueryCarriesItUnchanged) {
  // The title is the percent-decoded name when decoding succeeds. Lower-case escapes decode;
  // malformed escapes such as %zz%4 or a lone % leave the text as given; the escape runs %E5%8C
  // and %FF give no title; an empty name stays empty. The request always carries the name exactly
  // as given.
  const TitleCase cases[] = {
      {kBeijing, "北京"},
      {"%e5%8c%97%e4%ba%ac", "北京"},
      {"New%20York", "New York"},
      {"Xi%27an", "Xi'an"},
      {"100%", "100%"},
      {"%zz%4", "%zz%4"},
      {"%E5%8C", std::nullopt},
      {"%FF", std::nullopt},
      {"", ""},
  };
  // Targets accumulate across pushes, so the expected count grows by one per case.
  std::size_t requests = 0;
  for (const auto& c : cases) {
    auto screen = pushWeather(c.name);
    EXPECT_EQ(screen->navigationItem()->title(), c.title) << c.name;
    EXPECT_TRUE(screen->navigationItem()->rightBarButtonItem()) << c.name;
    ASSERT_TRUE(runUntilRequests(++requests)) << c.name;
    EXPECT_EQ(service.targets().back(), std::string("/onebox/weather/query?cityname=") + c.name +
                                            "&dtype=&key=00000000000000000000000000000000");
    // Popping returns to the root, so the next push starts afresh.
    nav()->popViewControllerAnimated(false);
  }
}

TEST_F(WeatherScreenTest, WithoutACityTheScreenAsksNothing) {
  // Made from the storyboard without a city: it gets no title but still has its bar item, and
  // running pending work sends nothing.
  auto screen = std::dynamic_pointer_cast<weatherViewController>(
      nav()->storyboard()->instantiateViewControllerWithIdentifier("weatherVC"));
  nav()->pushViewControllerAnimated(screen, true);
  EXPECT_EQ(screen->navigationItem()->title(), std::nullopt);
  EXPECT_TRUE(screen->navigationItem()->rightBarButtonItem());
  platform::MainQueue::main().runPending();
  EXPECT_TRUE(service.targets().empty());
}

TEST_F(WeatherScreenTest, SwitchingShowsTheNewTitleAtOnceAndTheOldWeatherUntilTheReply) {
  auto screen = showWeather(kBeijing, "北京");
  // The new city's reply is held, so the labels can be seen still showing the old city.
  service.setReply(kShanghai, {200, "application/json", replyBody("上海"), true});
  // Cleared so that the one expected line is the chooser's description of the picked record.
  log.clear();
  tap(nav()->navigationBar()->rightButton());
  auto chooser = chooserOnTop();
  ASSERT_TRUE(chooser);
  tapCity(*chooser, "上海");

  EXPECT_EQ(top(), screen) << "the chooser popped itself";
  // The title and the encoded name change at once, before any reply.
  EXPECT_EQ(screen->navigationItem()->title(), "上海");
  EXPECT_EQ(screen->UTFCityName(), kShanghai);
  ASSERT_EQ(log.messages().size(), 1u);
  EXPECT_EQ(log.messages()[0],
            "<ChooseCityModel: name=上海, zangwen=(null), pinyin=shanghai, zangpy=(null)>");
  ASSERT_TRUE(runUntilRequests(2));
  EXPECT_EQ(labelTexts(*screen), textsOf("北京")) << "until the reply arrives";

  service.release(kShanghai);
  ASSERT_TRUE(runUntil([&] { return screen->nongli()->text() == "上海月"; }));
  EXPECT_EQ(labelTexts(*screen), textsOf("上海"));
  EXPECT_EQ(log.messages().size(), 1u);
}

TEST_F(WeatherScreenTest, SwitchingToTheCityOnShowStillQueriesAgain) {
  auto screen = showWeather(kBeijing, "北京");
  screen->chooseCity();
  tapCity(*chooserOnTop(), "北京");
  // Picking the city already on show is not skipped: a second, identical request is sent.
  ASSERT_TRUE(runUntilRequests(2));
  EXPECT_EQ(service.targets()[0], service.targets()[1]);
}

TEST_F(WeatherScreenTest, LeavingTheChooserByItsBackButtonChangesNothing) {
  auto screen = showWeather(kBeijing, "北京");
  log.clear();
  screen->chooseCity();
  ASSERT_TRUE(chooserOnTop());
  // Leaving by the back button calls nothing back: no request, title change or log line follows.
  tap(nav()->navigationBar()->backButton());
  EXPECT_EQ(top(), screen);
  platform::MainQueue::main().runPending();
  EXPECT_EQ(service.targets().size(), 1u);
  EXPECT_EQ(screen->navigationItem()->title(), "北京");
  EXPECT_TRUE(log.messages().empty());
}

struct SwitchCase {
  const char* city;
  std::string encoded;
  std::optional<std::string> title;
};

TEST_F(WeatherScreenTest, AChosenNameIsEncodedAsOneQueryValue) {
  // A chosen name is percent-encoded as one value, so &, = and space cannot split the query: A&B=C
  // D becomes A%26B%3DC%20D, while the title shows the name as chosen.
  const SwitchCase cases[] = {
      {"A&B=C D", "A%26B%3DC%20D", "A&B=C D"},
      {"北海", "%E5%8C%97%E6%B5%B7", "北海"},
  };
  auto screen = showWeather(kBeijing, "北京");
  // The first push already sent one request.
  std::size_t requests = 1;
  for (const auto& c : cases) {
    screen->chooseCity();
    tapCity(*chooserOnTop(), c.city);
    EXPECT_EQ(screen->UTFCityName(), c.encoded);
    EXPECT_EQ(screen->navigationItem()->title(), c.title);
    ASSERT_TRUE(runUntilRequests(++requests));
    EXPECT_EQ(service.targets().back(), "/onebox/weather/query?cityname=" + c.encoded +
                                            "&dtype=&key=00000000000000000000000000000000");
  }
}

TEST_F(WeatherScreenTest, ACityWithoutANameSwitchesToTheEmptyNameNeverToNull) {
  auto screen = showWeather(kBeijing, "北京");
  screen->chooseCity();
  tapCity(*chooserOnTop(), "");  // the record whose name is absent
  // A record without a name leaves no title, yet the encoded name is the empty string and the
  // query sends an empty cityname.
  EXPECT_EQ(screen->navigationItem()->title(), std::nullopt);
  EXPECT_EQ(screen->UTFCityName(), "");
  ASSERT_TRUE(runUntilRequests(2));
  EXPECT_EQ(service.targets().back(),
            "/onebox/weather/query?cityname=&dtype=&key=00000000000000000000000000000000");
}

TEST_F(WeatherScreenTest, APlatformPickedInThePanelGetsTheFixedTextAndTheOutcomeIsLogged) {
  struct Case {
    const char* what;
    std::optional<SocialError> failure;
    std::string line;
  };
  const SocialError refused{SocialErrorCode_Failed, "用户取消"};
  // Success logs 分享成功; failure logs 分享失败 followed by the error's description.
  const Case cases[] = {
      {"success", std::nullopt, "分享成功"},
      {"failure", refused, "分享失败" + refused.description()},
  };
  auto screen = showWeather(kBeijing, "北京");
  for (const auto& c : cases) {
    // Reset per case: the recording client's requests, its next outcome and the log.
    wechat->requests.clear();
    wechat->failure = c.failure;
    log.clear();
    ASSERT_TRUE(tap(shareButton(*screen))) << c.what;
    ASSERT_TRUE(panel()) << c.what;
    ASSERT_TRUE(tap(panel()->tileForPlatform(SocialPlatformType_WechatSession))) << c.what;
    // Picking a tile removes the panel.
    EXPECT_EQ(panel(), nullptr) << c.what;
    ASSERT_EQ(wechat->requests.size(), 1u) << c.what;
    EXPECT_EQ(wechat->requests[0].platformType, SocialPlatformType_WechatSession);
    EXPECT_EQ(wechat->requests[0].text, "Hello Word！");
    // The request names the screen as presenter, held weakly.
    EXPECT_EQ(wechat->requests[0].presenting.lock(), screen);
    ASSERT_TRUE(runUntil([&] { return !log.messages().empty(); })) << c.what;
    EXPECT_EQ(log.messages(), std::vector<std::string>{c.line}) << c.what;
  }
}

TEST_F(WeatherScreenTest, AllPlatformNumbersPassUnchangedAndNoClientMeansFailure) {
  auto screen = showWeather(kBeijing, "北京");
  // Platform numbers reach the client unchanged, and each success logs once.
  for (const auto number : {SocialPlatformType_WechatTimeLine, SocialPlatformType_WechatFavorite}) {
    screen->shareWithType(number);
    EXPECT_EQ(wechat->requests.back().platformType, number);
  }
  ASSERT_TRUE(runUntil([&] { return log.messages().size() == 2; }));
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"分享成功", "分享成功"}));
  log.clear();
  // No client is set for this platform, so the share fails with a logged error description naming
  // the missing client.
  screen->shareWithType(SocialPlatformType_QQ);
  ASSERT_TRUE(runUntil([&] { return !log.messages().empty(); }));
  ASSERT_EQ(log.messages().size(), 1u);
  EXPECT_TRUE(log.messages()[0].starts_with("分享失败Error Domain="));
  EXPECT_NE(log.messages()[0].find("No QQ client is installed"), std::string::npos)
      << log.messages()[0];
}

// A platform app that keeps each share open until the test answers it.
class PendingShareClient : public SocialPlatformClient {
 public:
  // Keeps the presenter weakly and leaves the completion uncalled, so the test decides when the
  // share ends.
  void shareMessage(std::int64_t, const SocialMessageObject&,
                    const std::shared_ptr<UIViewController>& presenting,
                    SocialShareCompletion completion) override {
    presented.push_back(presenting);
    completions.push_back(std::move(completion));
  }
  void requestUserProfile(std::int64_t, const std::shared_ptr<UIViewController>&,
                          SocialUserInfoCompletion) override {}

  std::vector<std::weak_ptr<UIViewController>> presented;
  std::vector<SocialShareCompletion> completions;
};

TEST_F(WeatherScreenTest, AShareInFlightDoesNotHoldTheScreen) {
  auto client = std::make_shared<PendingShareClient>();
  share.manager()->setPlatformClient(SocialPlatformType_QQ, client);
  std::weak_ptr<weatherViewController> weak;
  {
    auto screen = showWeather(kBeijing, "北京");
    weak = screen;
    screen->share(nullptr);
    ASSERT_TRUE(panel());
    // The one completion shows that a pick under this type reached the client set under the other
    // type.
    panel()->selectPlatform(SocialPlatformType_Qzone);
  }
  ASSERT_EQ(client->completions.size(), 1u);
  EXPECT_EQ(client->presented[0].lock(), weak.lock()) << "the screen on show presents the share";
  nav()->popViewControllerAnimated(false);
  EXPECT_TRUE(weak.expired()) << "the share completion holds nothing";

  log.clear();
  // Answering late still logs success, though the screen is gone.
  client->completions[0](std::make_shared<const SocialShareResponse>(), std::nullopt);
  ASSERT_TRUE(runUntil([&] { return !log.messages().empty(); }));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"分享成功"});
}

TEST_F(WeatherScreenTest, APlatformPickedAfterTheScreenHasGoneSharesNothing) {
  std::weak_ptr<weatherViewController> weak;
  {
    auto screen = showWeather(kBeijing, "北京");
    weak = screen;
    screen->share(nullptr);
  }
  ASSERT_TRUE(panel());
  nav()->popViewControllerAnimated(true);
  EXPECT_TRUE(weak.expired()) << "the panel's callback holds the screen weakly";
  // Picking a platform after the screen is gone sends no request and still closes the panel.
  panel()->selectPlatform(SocialPlatformType_WechatSession);
  EXPECT_TRUE(wechat->requests.empty());
  EXPECT_EQ(panel(), nullptr);
}

TEST_F(WeatherScreenTest, AReplyAfterThePopIsStillWrittenIntoTheGoneScreensLabels) {
  // Held so that the reply arrives only after the pop.
  service.setReply(kBeijing, {200, "application/json", replyBody("北京"), true});
  std::weak_ptr<weatherViewController> weak;
  std::shared_ptr<UILabel> label;
  {
    auto screen = pushWeather(kBeijing);
    weak = screen;
    // The test keeps the label so its text can be read after the screen is freed.
    label = screen->nongli();
  }
  ASSERT_TRUE(runUntilRequests(1));
  nav()->popViewControllerAnimated(true);
  EXPECT_FALSE(weak.expired()) << "the query's success callback holds the screen";
  service.release(kBeijing);
  // Once the reply is written, the success callback lets go and the screen is freed.
  ASSERT_TRUE(runUntil([&] { return weak.expired(); }));
  EXPECT_EQ(label->text(), "北京月");
}

TEST_F(WeatherScreenTest, APendingSwitchCallbackKeepsTheScreenWhileTheChooserLives) {
  std::weak_ptr<weatherViewController> weak;
  std::shared_ptr<ChooseCityViewController> chooser;
  {
    auto screen = showWeather(kBeijing, "北京");
    weak = screen;
    screen->chooseCity();
    chooser = chooserOnTop();
  }
  // After popping to root, the chooser kept by the test still holds the screen through its
  // callback.
  nav()->popToRootViewControllerAnimated(false);
  EXPECT_FALSE(weak.expired()) << "the chooser's callback holds the screen";
  chooser.reset();
  CCLocationManager::resetShareLocationForTesting();  // its pending city request held the chooser
  EXPECT_TRUE(weak.expired());
}

TEST_F(WeatherScreenTest, OutletsAreTheStoryboardsLabelsHeldWeakly) {
  auto screen = showWeather(kBeijing, "北京");
  auto power = screen->powerLabel();
  // Removing the label and dropping the test's pointer leaves nothing holding it, so the weak
  // outlet reads nullptr.
  power->removeFromSuperview();
  power.reset();
  EXPECT_EQ(screen->powerLabel(), nullptr);
  screen->loadDateFromNet();
  ASSERT_TRUE(runUntilRequests(2));
  // Setting the slot of a missing label reports false; a label still present reports true.
  EXPECT_FALSE(screen->setDisplayText(WeatherDisplaySlot::powerLabel, "x"));
  EXPECT_TRUE(screen->setDisplayText(WeatherDisplaySlot::directLabel, "x"));
}

TEST_F(WeatherScreenTest, TheSceneIsLaidOutReadablyWithoutOverlaps) {
  auto screen = showWeather(kBeijing, "北京");
  // Laid out first, so the dumps record final frames.
  window->layoutIfNeeded();
  EXPECT_TRUE(platform::testing::matchesExpectedFile(platform::dumpViewTree(*window),
                                                     "weather/expected/WeatherScreen.txt"));
  EXPECT_TRUE(platform::testing::matchesExpectedFile(
      window->recordDisplayList().dump(), "weather/expected/WeatherScreenDisplayList.txt"));
  screenfixture::expectReadableLayout(*screen->view());
}

}  // namespace
