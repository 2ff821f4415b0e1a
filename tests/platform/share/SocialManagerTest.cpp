/*
 * Tests for SocialManager. They cover registering platform keys, the order of the platforms the
 * panel offers, and which callback URLs it claims. They also check how share and profile requests
 * reach an installed client or end in an error, that every completion arrives once through the
 * main queue, and what the kit's log may contain. The fixture's share helper sends one request and
 * then drains the main queue until the completion has run. It records whether the completion came
 * during the call itself.
 */
#include "platform/share/SocialManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "RecordingShareClient.h"
#include "ScopedSocialManager.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSLog.h"
#include "platform/share/SocialPlatformType.h"
#include "platform/uikit/UIViewController.h"

namespace {

// Made-up registration values, all different, so that a log line holding any of them can be found
// by substring.
constexpr auto kWechatID = "wx1234567890abcdef";
constexpr auto kWechatSecret = "0123456789abcdef0123456789abcdef";
// The QQ callback scheme uses this ID in hexadecimal, so both spellings count as the ID.
constexpr auto kQQID = "1105123456";  // 0x41DED880
constexpr auto kWeiboKey = "2045436852";
constexpr auto kWeiboSecret = "fedcba9876543210fedcba9876543210";
constexpr auto kAppKey = "5a191421c9daaaf8971264f4";
constexpr auto kRedirect = "https://api.weibo.invalid/oauth2/default.html";

class SocialManagerTest : public ::testing::Test {
 protected:
  // Every test reaches the manager through `scope`, which owns it for the test's lifetime.
  SocialManager& kit() { return *scope.manager(); }

  // Registers three platforms in a fixed order: WechatSession, QQ (without a secret) and Sina.
  // Tests that read registrations()[i] or the platform order depend on this order.
  void registerAll() {
    kit().setAppKey(kAppKey);
    kit().setPlatformAppKeyAppSecretRedirectURL(SocialPlatformType_WechatSession, kWechatID,
                                                std::string(kWechatSecret), kRedirect);
    kit().setPlatformAppKeyAppSecretRedirectURL(SocialPlatformType_QQ, kQQID, std::nullopt,
                                                kRedirect);
    kit().setPlatformAppKeyAppSecretRedirectURL(SocialPlatformType_Sina, kWeiboKey,
                                                std::string(kWeiboSecret), kRedirect);
  }

  // What one share request ends with, after the main queue has run.
  struct Outcome {
    bool called = false;
    bool calledDuringRequest = false;
    std::shared_ptr<const SocialShareResponse> result;
    std::optional<SocialError> error;
  };
  // `requesting` is true only while the share call itself runs. A completion that ran
  // synchronously would record true in calledDuringRequest. runUntil then pumps the main queue
  // until the completion has fired. Its result is ignored here, so callers check `called`
  // themselves.
  Outcome share(std::int64_t platformType) {
    Outcome outcome;
    bool requesting = true;
    kit().shareToPlatformMessageObjectCurrentViewControllerCompletion(
        platformType, SocialMessageObject::messageObjectWithText("Hello Word！"), screen,
        [&](const auto& result, const auto& error) {
          outcome.called = true;
          outcome.calledDuringRequest = requesting;
          outcome.result = result;
          outcome.error = error;
        });
    requesting = false;
    platform::MainQueue::main().runUntil([&] { return outcome.called; });
    return outcome;
  }

  platform::ScopedSocialManager scope;
  std::shared_ptr<UIViewController> screen = std::make_shared<UIViewController>();
};

TEST_F(SocialManagerTest, ThePanelOffersEachRegisteredPlatformFollowedByThoseDerivedFromIt) {
  EXPECT_TRUE(kit().availablePlatforms().empty());
  registerAll();
  // Three registrations yield six platform numbers. Each registered platform is followed by the
  // ones derived from it, in registration order.
  EXPECT_EQ(kit().availablePlatforms(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 0}));
  ASSERT_EQ(kit().registrations().size(), 3u);
  // Index 1 is QQ because registerAll registers it second.
  EXPECT_EQ(kit().registrations()[1].appSecret, std::nullopt) << "QQ has no secret at all";

  // Registering a derived type such as Qzone directly is refused with false, and the list stays
  // unchanged.
  EXPECT_FALSE(kit().setPlatformAppKeyAppSecretRedirectURL(SocialPlatformType_Qzone, kQQID,
                                                           std::nullopt, kRedirect))
      << "a derived platform is registered through its own";
  EXPECT_TRUE(kit().setPlatformAppKeyAppSecretRedirectURL(
      SocialPlatformType_WechatSession, "wxffffffffffffffff", std::nullopt, kRedirect));
  EXPECT_EQ(kit().registrations().size(), 3u) << "registering again replaces";
  // The list is the one above with its first three numbers moved to the end. A replaced
  // registration goes to the back of the order, together with the platforms derived from it.
  EXPECT_EQ(kit().availablePlatforms(), (std::vector<std::int64_t>{4, 5, 0, 1, 2, 3}));
}

struct URLCase {
  const char* url;
  bool taken;
};

// Matching is on the URL's scheme only and ignores case, as the upper-case and lower-case hex
// cases show. "tencent" must be followed by the decimal ID and "QQ" by its eight hex digits; the
// reverse spellings, a digit too few or a single wrong digit are not taken. A scheme with nothing
// after the colon is still taken. A scheme name buried later in the URL, a string without a colon,
// or an empty string is not.
TEST_F(SocialManagerTest, AnIncomingURLIsTakenWhenItsSchemeIsARegisteredPlatformsCallback) {
  EXPECT_FALSE(kit().handleOpenURL("wx1234567890abcdef://oauth?code=1"))
      << "nothing registered yet";
  registerAll();
  const URLCase cases[] = {
      {"wx1234567890abcdef://oauth?code=1&state=STATE", true},
      {"WX1234567890ABCDEF://pay", true},
      {"tencent1105123456://qzapp/mqzone/0", true},
      {"QQ41DED880://response_from_qq?source=qq", true},
      {"qq41ded880://x", true},
      {"wb2045436852://response?id=1", true},
      {"wb2045436852:", true},
      {"QQ41DED88://x", false},
      {"QQ1105123456://x", false},
      {"tencent41DED880://x", false},
      {"wb2045436853://response", false},
      {"wx1234567890abcdee://oauth", false},
      {"https://example.invalid/wx1234567890abcdef://", false},
      {"wx1234567890abcdef", false},
      {"1wx://x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kit().handleOpenURL(c.url), c.taken) << c.url;
  }
}

TEST_F(SocialManagerTest, QQSchemesOfASmallIDKeepEightHexadecimalDigits) {
  SocialPlatformRegistration qq{SocialPlatformType_QQ, "0000000123", std::nullopt, kRedirect};
  // 123 in hexadecimal is 7B, zero-padded to eight digits. The tencent scheme keeps the decimal ID
  // with its leading zeros as written.
  EXPECT_EQ(qq.callbackSchemes(), (std::vector<std::string>{"tencent0000000123", "QQ0000007B"}));
  SocialPlatformRegistration weibo{SocialPlatformType_Sina, kWeiboKey, "s", kRedirect};
  EXPECT_EQ(weibo.callbackSchemes(), (std::vector<std::string>{"wb2045436852"}));
}

// No client is set for any platform, so even a registered platform fails with ClientNotInstalled.
// The error's description names the platform.
TEST_F(SocialManagerTest, WithoutAnInstalledClientAShareFailsLaterSayingSo) {
  registerAll();
  const auto outcome = share(SocialPlatformType_WechatSession);
  ASSERT_TRUE(outcome.called);
  EXPECT_FALSE(outcome.calledDuringRequest) << "completions come from the main queue";
  EXPECT_EQ(outcome.result, nullptr);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->code, SocialErrorCode_ClientNotInstalled);
  EXPECT_NE(outcome.error->description().find("No 微信好友 client is installed"), std::string::npos)
      << outcome.error->description();
}

struct RefusalCase {
  const char* what;
  bool registered;
  std::int64_t platformType;
  std::int64_t code;
};

// Each case gets its own manager, so registrations from one case never leak into the next. Clients
// are set even where nothing is registered, so a failure here comes from registration or the
// platform number, not from a missing client. The same client is shared across every case, so the
// final empty `requests` shows that no refused request ever reached a client.
TEST_F(SocialManagerTest, RequestsTheKitCannotServeEndInTheirOwnError) {
  const RefusalCase cases[] = {
      {"nothing registered", false, SocialPlatformType_QQ, SocialErrorCode_NotRegistered},
      {"a derived platform without its registration", false, SocialPlatformType_WechatTimeLine,
       SocialErrorCode_NotRegistered},
      {"an unknown number", true, 6, SocialErrorCode_UnknownPlatform},
      {"a negative number", true, -1, SocialErrorCode_UnknownPlatform},
  };
  auto client = std::make_shared<RecordingShareClient>();
  for (const auto& c : cases) {
    platform::ScopedSocialManager fresh;
    fresh.manager()->setPlatformClient(SocialPlatformType_QQ, client);
    fresh.manager()->setPlatformClient(SocialPlatformType_WechatSession, client);
    if (c.registered) {
      fresh.manager()->setPlatformAppKeyAppSecretRedirectURL(SocialPlatformType_QQ, kQQID,
                                                             std::nullopt, kRedirect);
    }
    std::optional<SocialError> error;
    bool called = false;
    fresh.manager()->getUserInfoWithPlatformCurrentViewControllerCompletion(
        c.platformType, screen, [&](const auto& result, const auto& failure) {
          called = true;
          EXPECT_EQ(result, nullptr) << c.what;
          error = failure;
        });
    // runUntil's result is asserted: a completion that never arrives fails the case instead of
    // hanging.
    ASSERT_TRUE(platform::MainQueue::main().runUntil([&] { return called; })) << c.what;
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->code, c.code) << c.what;
  }
  EXPECT_TRUE(client->requests.empty());
}

TEST_F(SocialManagerTest, AnInstalledClientServesItsPlatformAndThoseDerivedFromIt) {
  registerAll();
  auto wechat = std::make_shared<RecordingShareClient>();
  kit().setPlatformClient(SocialPlatformType_WechatSession, wechat);

  // WechatTimeLine has no client of its own. The request goes to the WechatSession client, which
  // is told the derived number rather than the registered one.
  auto outcome = share(SocialPlatformType_WechatTimeLine);
  EXPECT_FALSE(outcome.calledDuringRequest);
  EXPECT_EQ(outcome.error, std::nullopt);
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.result->platformType, SocialPlatformType_WechatTimeLine);
  ASSERT_EQ(wechat->requests.size(), 1u);
  EXPECT_EQ(wechat->requests[0].platformType, SocialPlatformType_WechatTimeLine);
  EXPECT_EQ(wechat->requests[0].text, "Hello Word！");
  // Request holds only a weak_ptr, so lock() yields the fixture's screen only while the test still
  // owns it.
  EXPECT_EQ(wechat->requests[0].presenting.lock(), screen);

  // With `failure` set, the client's error must reach the caller unchanged, with no result.
  wechat->failure = SocialError{SocialErrorCode_Failed, "用户取消"};
  outcome = share(SocialPlatformType_WechatSession);
  EXPECT_EQ(outcome.result, nullptr);
  EXPECT_EQ(outcome.error, wechat->failure);

  // A client serves only its own registration's group, so QQ still has no client.
  EXPECT_EQ(share(SocialPlatformType_QQ).error->code, SocialErrorCode_ClientNotInstalled)
      << "WeChat's client does not serve QQ";
}

// The client's profile sets only name and gender. iconurl stays nullopt through the manager, which
// means absent fields are not filled with defaults.
TEST_F(SocialManagerTest, AProfileCarriesWhatThePlatformGaveAbsentFieldsIncluded) {
  registerAll();
  auto weibo = std::make_shared<RecordingShareClient>();
  weibo->profile.name = "Li";
  weibo->profile.gender = "m";
  kit().setPlatformClient(SocialPlatformType_Sina, weibo);
  std::shared_ptr<const SocialUserProfile> profile;
  kit().getUserInfoWithPlatformCurrentViewControllerCompletion(
      SocialPlatformType_Sina, screen, [&](const auto& result, const auto&) { profile = result; });
  ASSERT_TRUE(platform::MainQueue::main().runUntil([&] { return profile != nullptr; }));
  EXPECT_EQ(profile->platformType, SocialPlatformType_Sina);
  EXPECT_EQ(profile->name, "Li");
  EXPECT_EQ(profile->iconurl, std::nullopt);
  EXPECT_EQ(profile->gender, "m");
}

// A client that answers twice, from another thread.
class RestlessClient : public RecordingShareClient {
 public:
  void shareMessage(std::int64_t platformType, const SocialMessageObject&,
                    const std::shared_ptr<UIViewController>&,
                    SocialShareCompletion completion) override {
    // The thread is joined before shareMessage returns, so both answers come from another thread
    // during the request. The manager has to move the first answer to the main queue and drop the
    // second.
    std::thread([completion, platformType] {
      completion(std::make_shared<SocialShareResponse>(SocialShareResponse{platformType}),
                 std::nullopt);
      completion(nullptr, SocialError{});
    }).join();
  }
};

TEST_F(SocialManagerTest, ACompletionRunsOnceOnTheMainThreadWhateverTheClientDoes) {
  registerAll();
  kit().setPlatformClient(SocialPlatformType_QQ, std::make_shared<RestlessClient>());
  int calls = 0;
  bool onMain = false;
  kit().shareToPlatformMessageObjectCurrentViewControllerCompletion(
      SocialPlatformType_Qzone, SocialMessageObject::messageObjectWithText("t"), screen,
      [&](const auto& result, const auto& error) {
        ++calls;
        onMain = platform::MainQueue::main().isMainThread();
        EXPECT_TRUE(result);
        EXPECT_FALSE(error);
      });
  // After the first call arrives, runPending drains whatever else was queued. A second delivery
  // from the client would show up as calls == 2.
  platform::MainQueue::main().runUntil([&] { return calls > 0; });
  platform::MainQueue::main().runPending();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(onMain);
}

// ScopedLogCapture collects the kit's log lines for this test. Nothing is logged until
// openLog(true) switches logging on.
TEST_F(SocialManagerTest, TheKitsLogTellsWhatHappensButNoKeySecretOrURL) {
  platform::ScopedLogCapture log;
  registerAll();
  kit().handleOpenURL("wx1234567890abcdef://oauth");
  EXPECT_TRUE(log.messages().empty()) << "the log is off until switched on";

  kit().openLog(true);
  // Registering again with logging on, then handling a matching URL, a QQ URL and an unrelated
  // URL, and sharing to Sina without a client, gives at least eight lines to check. "41DED880" is
  // checked too, because the QQ ID appears in its hex form in URLs. The query value and the
  // redirect host are checked in case a URL is logged in part.
  registerAll();
  kit().handleOpenURL("wx1234567890abcdef://oauth?code=secretcode");
  kit().handleOpenURL("QQ41DED880://x");
  kit().handleOpenURL("other://x");
  share(SocialPlatformType_Sina);
  const auto lines = log.messages();
  ASSERT_GE(lines.size(), 8u);
  for (const auto& line : lines) {
    for (const std::string secret :
         {kWechatID, kWechatSecret, kQQID, "41DED880", kWeiboKey, kWeiboSecret, kAppKey, kRedirect,
          "secretcode", "weibo.invalid"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

}  // namespace
