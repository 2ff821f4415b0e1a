/*
 * Tests the login screen's three platform buttons against a fake platform client. Each button
 * sends one profile request to the kit's manager, carrying a platform number and the screen as
 * presenter. The test then answers the recorded request, and the screen writes its profile text to
 * the log. The fixture registers three platforms before every test, but clients are installed only
 * where a test calls installClients, so the test without them sees the text written when nothing
 * answers. Log lines are picked out by their "name: " prefix and waited for on the main queue,
 * because they appear only once the queue has run.
 */
#include "accounts/loginViewController.h"

#include <gtest/gtest.h>

#include <vector>

#include "ScopedSocialManager.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/UINavigationController.h"

namespace {

// A platform app's client for the test: records each profile request and
// answers it when told to.
class ProfileClient : public SocialPlatformClient {
 public:
  // One recorded call. presenting is held weakly, so recording a request keeps no hold on the
  // screen, which the last test relies on.
  struct Request {
    std::int64_t platformType;
    std::weak_ptr<UIViewController> presenting;
    SocialUserInfoCompletion completion;
  };

  void shareMessage(std::int64_t, const SocialMessageObject&,
                    const std::shared_ptr<UIViewController>&, SocialShareCompletion) override {}
  void requestUserProfile(std::int64_t platformType,
                          const std::shared_ptr<UIViewController>& presenting,
                          SocialUserInfoCompletion completion) override {
    // Requests are kept in call order, so index i in answer is the i-th press.
    requests.push_back({platformType, presenting, std::move(completion)});
  }

  // Runs the completion of request index, and at throws if there is none. A profile is passed as a
  // fresh shared copy; nullopt stands for a failed request, answered with no profile and an error.
  void answer(std::size_t index, const std::optional<SocialUserProfile>& profile) {
    auto& request = requests.at(index);
    if (profile) {
      request.completion(std::make_shared<const SocialUserProfile>(*profile), std::nullopt);
    } else {
      request.completion(nullptr, SocialError{SocialErrorCode_Failed, "cancelled"});
    }
  }

  std::vector<Request> requests;
};

class loginViewControllerTest : public testing::Test {
 protected:
  loginViewControllerTest() {
    // Obtains the main queue before any platform is registered or any answer is run on it.
    platform::MainQueue::main();
    auto& manager = *kit.manager();
    manager.setPlatformAppKeyAppSecretRedirectURL(1, "wx0123456789abcdef", "secret", "https://r");
    // Platform 4 is registered with no secret, the same form the app's launch uses for its QQ
    // registration.
    manager.setPlatformAppKeyAppSecretRedirectURL(4, "1234567890", std::nullopt, "http://r");
    manager.setPlatformAppKeyAppSecretRedirectURL(0, "1234567890", "secret", "https://r");
  }

  void installClients() {
    // One shared fake serves all three platforms, so every button's request lands in the same
    // list.
    for (const std::int64_t platform : {0, 1, 4}) {
      kit.manager()->setPlatformClient(platform, client);
    }
  }

  // The profile texts written to the log, once the kit's answers have come.
  std::vector<std::string> profileLines(std::size_t expected) {
    // Runs the queue until at least expected profile lines exist, then runs whatever is still
    // pending so that any extra line also shows up and fails the callers' size checks.
    platform::MainQueue::main().runUntil([&] { return lines().size() >= expected; });
    platform::MainQueue::main().runPending();
    return lines();
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> found;
    for (const auto& message : log.messages()) {
      // rfind at position 0 matches the prefix only, so kit log lines that merely contain "name: "
      // elsewhere are skipped.
      if (message.rfind("name: ", 0) == 0) {
        found.push_back(message);
      }
    }
    return found;
  }

  platform::ScopedSocialManager kit;
  platform::ScopedLogCapture log;
  std::shared_ptr<ProfileClient> client = std::make_shared<ProfileClient>();
  // The test owns both the screen and its navigation controller; the last test drops both to show
  // that nothing else keeps the screen alive.
  std::shared_ptr<loginViewController> screen = std::make_shared<loginViewController>();
  std::shared_ptr<UINavigationController> nav =
      UINavigationController::initWithRootViewController(screen);
};

struct ActionCase {
  std::string selector;
  std::int64_t platformType;
};

struct ProfileCase {
  std::optional<SocialUserProfile> profile;
  std::string text;
};

}  // namespace

TEST_F(loginViewControllerTest, EachButtonAsksItsPlatformWithTheScreenOnShow) {
  installClients();
  // Each selector with the platform number it must request; every action is called with a null
  // sender.
  const ActionCase cases[] = {{"qqlogin:", 4}, {"wechatlogin:", 1}, {"sinaLogin:", 0}};
  for (const auto& c : cases) {
    const auto action = screen->actionForSelector(c.selector);
    ASSERT_TRUE(action) << c.selector;
    action(nullptr);
    ASSERT_FALSE(client->requests.empty());
    EXPECT_EQ(client->requests.back().platformType, c.platformType) << c.selector;
    // The presenter sent with the request is the screen itself.
    EXPECT_EQ(client->requests.back().presenting.lock(), screen);
  }
  EXPECT_EQ(client->requests.size(), 3u);
  // login: is not a selector the screen answers to, so no action is returned for it.
  EXPECT_FALSE(screen->actionForSelector("login:"));
}

TEST_F(loginViewControllerTest, WritesTheProfileToTheLogAsThreeLines) {
  installClients();
  // Format markers in the profile are written as given, a missing icon prints (null), and a failed
  // request prints (null) for all three values.
  const ProfileCase cases[] = {
      {SocialUserProfile{4, "Li", "u", "m"}, "name: Li\n icon: u\n gender: m\n"},
      {SocialUserProfile{4, "%@ 100%d", "http://q/%s.png", "%@"},
       "name: %@ 100%d\n icon: http://q/%s.png\n gender: %@\n"},
      {SocialUserProfile{4, "", std::nullopt, "f"}, "name: \n icon: (null)\n gender: f\n"},
      {std::nullopt, "name: (null)\n icon: (null)\n gender: (null)\n"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    screen->qqlogin(nullptr);
    // Each press adds one request, so case i answers request i, and written then holds i+1 lines
    // with the newest last.
    client->answer(i, cases[i].profile);
    const auto written = profileLines(i + 1);
    ASSERT_EQ(written.size(), i + 1);
    EXPECT_EQ(written.back(), cases[i].text);
  }
  EXPECT_FALSE(screen->presentedViewController()) << "nothing is shown";
}

TEST_F(loginViewControllerTest, WithNoPlatformAppTheTextHasNoValues) {
  // No client is installed here, so both requests end without a profile and every value prints as
  // (null).
  screen->wechatlogin(nullptr);
  screen->sinaLogin(nullptr);
  const auto written = profileLines(2);
  ASSERT_EQ(written.size(), 2u);
  for (const auto& text : written) {
    EXPECT_EQ(text, "name: (null)\n icon: (null)\n gender: (null)\n");
  }
  EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(loginViewControllerTest, EveryPressSendsItsOwnRequestAndEveryAnswerItsOwnText) {
  installClients();
  screen->qqlogin(nullptr);
  screen->qqlogin(nullptr);
  ASSERT_EQ(client->requests.size(), 2u);
  // The second request is answered first, and the log lines follow answer order, not press order.
  client->answer(1, SocialUserProfile{4, "second", "b", "f"});
  client->answer(0, SocialUserProfile{4, "first", "a", "m"});
  const auto written = profileLines(2);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0], "name: second\n icon: b\n gender: f\n");
  EXPECT_EQ(written[1], "name: first\n icon: a\n gender: m\n");
}

TEST_F(loginViewControllerTest, TheCompletionDoesNotHoldTheScreen) {
  installClients();
  screen->sinaLogin(nullptr);
  std::weak_ptr<loginViewController> watch = screen;
  // Both owners the test holds are dropped; the request's weak presenter must not keep the screen
  // alive.
  screen.reset();
  nav.reset();
  EXPECT_TRUE(watch.expired()) << "an open request keeps no hold on the screen";
  // The answer still writes its line after the screen is gone.
  client->answer(0, SocialUserProfile{0, "Li", "u", "m"});
  EXPECT_EQ(profileLines(1), std::vector<std::string>{"name: Li\n icon: u\n gender: m\n"});
}
