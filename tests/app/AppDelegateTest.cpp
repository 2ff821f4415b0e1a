/*
 * Tests the app delegate's launch and URL callbacks, with a recording share kit installed as the
 * default manager. For every call it records, the kit also records the account client's
 * application id and client key at that moment. That lets the order be checked: the account client
 * first, then the kit's log switch, app key and three platform registrations. The URL callbacks
 * must hand the URL alone to the kit's handleOpenURL and return its answer. The last test checks
 * that no setting value reaches the log even with the kit's log on.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "ScopedApplication.h"
#include "ScopedMainBundle.h"
#include "ScopedScriptedLocation.h"
#include "ScopedShareLocation.h"
#include "ScopedSocialManager.h"
#include "ScopedUserAccountConfiguration.h"
#include "app/AppClasses.h"
#include "platform/accounts/UserAccountClient.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"

namespace {

// The share kit, recording every call the delegate makes on it and the
// user-account configuration at the time of the call.
class RecordingSocialManager : public SocialManager {
 public:
  // Each override records first, then calls the base, so the kit still keeps its registrations and
  // log state for later checks.
  void openLog(bool on) override {
    record("openLog " + std::to_string(on));
    SocialManager::openLog(on);
  }
  void setAppKey(const std::string& appKey) override {
    record("setAppKey " + appKey);
    SocialManager::setAppKey(appKey);
  }
  bool setPlatformAppKeyAppSecretRedirectURL(std::int64_t platformType, const std::string& appKey,
                                             const std::optional<std::string>& appSecret,
                                             const std::string& redirectURL) override {
    record("register " + std::to_string(platformType) + " " + appKey + " " +
           appSecret.value_or("<none>") + " " + redirectURL);
    return SocialManager::setPlatformAppKeyAppSecretRedirectURL(platformType, appKey, appSecret,
                                                                redirectURL);
  }
  bool handleOpenURL(const std::string& url) override {
    record("handleOpenURL " + url);
    return SocialManager::handleOpenURL(url);
  }

  std::vector<std::string> calls;
  std::vector<std::string> accountIdAtCall;

 private:
  void record(std::string call) {
    calls.push_back(std::move(call));
    // Reads the account configuration at the moment of the call; the first entry must already hold
    // the launch's values.
    accountIdAtCall.push_back(UserAccountClient::applicationId() + " " +
                              UserAccountClient::clientKey());
  }
};

std::string expectedAccount() {
  // The application id and client key joined by one space, the same form record writes.
  return std::string(settings::kUserAccountApplicationId) + " " + settings::kUserAccountClientKey;
}

// Every value of the build-time settings, and what is derived from them.
std::vector<std::string> settingValues() {
  // The values the log test searches every line for, as substrings.
  return {settings::kUserAccountApplicationId,
          settings::kUserAccountClientKey,
          settings::kShareKitAppKey,
          settings::kWechatAppId,
          settings::kWechatAppSecret,
          settings::kWechatRedirectURL,
          settings::kQQAppId,
          settings::kQQRedirectURL,
          settings::kWeiboAppKey,
          settings::kWeiboAppSecret,
          settings::kWeiboRedirectURL,
          settings::kWeatherServiceKey,
          settings::kWeatherServiceHost};
}

class AppDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override { registerAppClasses(); }

  std::shared_ptr<UIApplication> launch(const std::optional<std::string>& url = std::nullopt) {
    // Launches with the delegate's registered class name and an optional URL, passed in as if from
    // the command line.
    return UIApplication::launch(std::nullopt, NSStringFromClass<AppDelegate>(), url);
  }

  // The callback URLs of the registered platforms, made from the settings.
  std::vector<std::string> callbackURLs() const {
    // Index 1 is the second registration made, the one the launch test shows has no secret, and
    // its two callback schemes build the QQ URLs.
    const auto qq = kit->registrations().at(1).callbackSchemes();
    return {std::string(settings::kWechatAppId) + "://oauth?code=1&state=STATE",
            qq.at(0) + "://qzapp/mqzone/0", qq.at(1) + "://response_from_qq?source=qq",
            std::string("wb") + settings::kWeiboAppKey + "://response?id=1"};
  }

  platform::ScopedMainBundle bundle{{WEATHER_BUILD_RESOURCES_DIR}};
  platform::ScopedScriptedLocation location;
  std::shared_ptr<RecordingSocialManager> kit = std::make_shared<RecordingSocialManager>();
  platform::ScopedSocialManager share{kit};
  // A configuration that no launch makes, so that the launch's shows.
  ScopedUserAccountConfiguration accounts{"before-launch", "before-launch"};
  ScopedShareLocation sharedLocation;
  // Declared last: the application goes first, while all it used is there.
  ScopedApplication application;
};

TEST_F(AppDelegateTest, LaunchConfiguresTheAccountClientThenTheShareKitInOrder) {
  const auto app = launch();
  ASSERT_TRUE(app);
  const std::vector<std::string> expected = {
      "openLog 1",
      std::string("setAppKey ") + settings::kShareKitAppKey,
      std::string("register 1 ") + settings::kWechatAppId + " " + settings::kWechatAppSecret + " " +
          settings::kWechatRedirectURL,
      std::string("register 4 ") + settings::kQQAppId + " <none> " + settings::kQQRedirectURL,
      std::string("register 0 ") + settings::kWeiboAppKey + " " + settings::kWeiboAppSecret + " " +
          settings::kWeiboRedirectURL,
  };
  EXPECT_EQ(kit->calls, expected);
  // Only the first call is checked: if the kit were touched before the account client was
  // configured, this entry would hold the before-launch values.
  EXPECT_EQ(kit->accountIdAtCall.front(), expectedAccount())
      << "the account client is configured before the share kit is touched";
  EXPECT_EQ(kit->registrations().at(1).appSecret, std::nullopt) << "QQ carries no secret at all";
  EXPECT_TRUE(kit->isLogOn());
}

TEST_F(AppDelegateTest, LaunchAnswersYesWhateverTheOptionsHold) {
  AppDelegate delegate;
  for (const auto& options :
       {nlohmann::json::object(), nlohmann::json{{UIApplication::kLaunchOptionsURLKey, "x:y"}},
        nlohmann::json()}) {
    // Called on a bare delegate, launch returns true for an empty object, a URL option and a null
    // JSON value alike.
    EXPECT_TRUE(delegate.applicationDidFinishLaunchingWithOptions(nullptr, options));
  }
  EXPECT_EQ(delegate.window(), nullptr) << "the delegate's own code never sets the window";
}

TEST_F(AppDelegateTest, TheApplicationGivesTheDelegateTheWindowOfTheFirstScreen) {
  const auto app = launch();
  ASSERT_TRUE(app);
  const auto window = app->delegate()->window();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_TRUE(window->rootViewController());
  std::weak_ptr<UIWindow> weak = window;
  app->terminate();
  // Terminating the app leaves the window alive, because the delegate still holds it.
  EXPECT_FALSE(weak.expired()) << "the delegate holds its window as long as it lives";
}

TEST_F(AppDelegateTest, BothURLCallbacksHandTheKitTheURLAloneAndAnswerAlike) {
  const auto app = launch();
  ASSERT_TRUE(app);
  auto& delegate = *app->delegate();
  auto urls = callbackURLs();
  // Each URL goes through both callbacks, with and without a source and annotation, and each of
  // the three calls must reach the kit as exactly that URL.
  for (const auto& url : urls) {
    kit->calls.clear();
    EXPECT_TRUE(delegate.applicationOpenURLSourceApplicationAnnotation(app, url, "com.tencent.xin",
                                                                       nlohmann::json{{"k", "v"}}))
        << url;
    EXPECT_TRUE(
        delegate.applicationOpenURLSourceApplicationAnnotation(app, url, std::nullopt, nullptr))
        << url;
    EXPECT_TRUE(delegate.applicationHandleOpenURL(app, url)) << url;
    EXPECT_EQ(kit->calls, std::vector<std::string>(3, "handleOpenURL " + url));
  }
  // URLs with no registered scheme are refused by the kit, and therefore by both callbacks.
  for (const std::string url : {"other://x", "https://example.invalid/", "wb://x", "tencent:"}) {
    EXPECT_FALSE(delegate.applicationOpenURLSourceApplicationAnnotation(app, url, "s", nullptr))
        << url;
    EXPECT_FALSE(delegate.applicationHandleOpenURL(app, url)) << url;
  }
}

// A share kit whose answer to every URL is set by the test.
class AnsweringSocialManager : public SocialManager {
 public:
  // Records the URL and returns the preset answer without calling the base.
  bool handleOpenURL(const std::string& url) override {
    urls.push_back(url);
    return answer;
  }
  bool answer = false;
  std::vector<std::string> urls;
};

struct KitAnswerCase {
  std::string url;
  bool answer;
};

TEST_F(AppDelegateTest, BothURLCallbacksAnswerWhatTheKitAnswers) {
  auto answering = std::make_shared<AnsweringSocialManager>();
  // Installed as the default manager for this test only; the delegate is built directly, with no
  // launch.
  platform::ScopedSocialManager scoped{answering};
  AppDelegate delegate;
  const std::string wechat = std::string(settings::kWechatAppId) + "://oauth?code=1";
  const KitAnswerCase cases[] = {
      {wechat, true}, {wechat, false}, {"other://x", true}, {"other://x", false}};
  for (const auto& c : cases) {
    answering->answer = c.answer;
    answering->urls.clear();
    EXPECT_EQ(delegate.applicationOpenURLSourceApplicationAnnotation(nullptr, c.url, "s", nullptr),
              c.answer)
        << c.url;
    EXPECT_EQ(delegate.applicationHandleOpenURL(nullptr, c.url), c.answer) << c.url;
    // Each case reaches the kit once per callback, whatever the scheme.
    EXPECT_EQ(answering->urls, std::vector<std::string>(2, c.url));
  }
}

TEST_F(AppDelegateTest, AURLOnTheCommandLineArrivesAfterLaunchThroughTheURLCallback) {
  const std::string url = std::string("wb") + settings::kWeiboAppKey + "://response";
  const auto app = launch(url);
  ASSERT_TRUE(app);
  ASSERT_FALSE(kit->calls.empty());
  EXPECT_EQ(kit->calls.back(), "handleOpenURL " + url);
  // The five launch calls come first, then the command-line URL as the sixth.
  EXPECT_EQ(kit->calls.size(), 6u);
}

TEST_F(AppDelegateTest, NoSettingEverReachesTheLogEvenWithTheKitsLogOn) {
  platform::ScopedLogCapture log;
  // Drives every URL path and one share through the kit with its log on. Pending work is then run
  // so the kit's deferred log lines are captured too.
  const auto app = launch(std::string(settings::kWechatAppId) + "://oauth");
  ASSERT_TRUE(app);
  for (const auto& url : callbackURLs()) {
    app->openURLFromSystem(url);
  }
  app->openURLFromSystem("other://x");
  kit->shareToPlatformMessageObjectCurrentViewControllerCompletion(
      1, SocialMessageObject::messageObjectWithText("t"), nullptr, nullptr);
  platform::MainQueue::main().runPending();
  const auto lines = log.messages();
  EXPECT_GE(lines.size(), 10u) << "the kit's log is on";
  auto forbidden = settingValues();
  // The QQ callback schemes are built from settings, so they are searched for as well.
  for (const auto& scheme : kit->registrations().at(1).callbackSchemes()) {
    forbidden.push_back(scheme);
  }
  for (const auto& line : lines) {
    for (const auto& value : forbidden) {
      // A setting value may not appear anywhere in any line, not even as part of a longer text.
      EXPECT_EQ(line.find(value), std::string::npos) << "\"" << line << "\" holds " << value;
    }
  }
}

TEST_F(AppDelegateTest, TheLifecycleCallbacksDoNothing) {
  const auto app = launch();
  auto& delegate = *app->delegate();
  const auto window = delegate.window();
  // A snapshot taken after launch; the four lifecycle callbacks must add no kit call and keep the
  // same window.
  const auto calls = kit->calls;
  delegate.applicationWillResignActive(app);
  delegate.applicationDidEnterBackground(app);
  delegate.applicationWillEnterForeground(app);
  delegate.applicationDidBecomeActive(app);
  EXPECT_EQ(delegate.window(), window);
  EXPECT_EQ(kit->calls, calls);
}

}  // namespace
