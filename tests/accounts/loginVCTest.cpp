/*
 * Tests the code-built log-in screen against the fake account service: which refusal codes raise
 * which notice, what a request sends, the push on success, and what keeps the screen and its alert
 * alive. The screen member is opened while the fixture is built, before SetUp signs up "li" with
 * password "right" and restarts the client. Each test types into the outlets, taps "登录" and
 * settles before checking the alert, the stack or the recorded requests.
 */
#include "accounts/loginVC.h"

#include "AccountScreens.h"
#include "IdleSocket.h"
#include "accounts/userinfoViewController.h"
#include "platform/foundation/NSLog.h"

using nlohmann::json;

namespace {

// The full-width comma written as bytes, so the checks below look for exactly that character.
constexpr const char* kFullWidthComma = "\xEF\xBC\x8C";  // U+FF0C

class loginVCTest : public AccountScreens {
 protected:
  void SetUp() override {
    // A user to log in as, signed up straight through the client.
    auto user = UserAccountClient::newUser();
    user->setUsername("li");
    user->setPassword("right");
    user->setEmail("li@example.com");
    // No completion: settle waits for the answer.
    UserAccountClient::signUpInBackground(user, nullptr);
    settle();
    environment.restartClient();
  }

  void type(const std::string& name, const std::string& password) {
    screen->userNameLabel()->setText(name);
    screen->userPwdLabel()->setText(password);
  }
  void logIn() {
    tapButton(*screen, "登录");
    settle();
  }
  // Logs in against a scripted refusal with code, whatever the fields hold, then calls script with
  // no value.
  void logInRefusedWith(long code) {
    environment.service().scriptRefusal(code);
    logIn();
    environment.service().script(std::nullopt);
  }

  // A default member initializer, so this runs in the constructor, before SetUp.
  std::shared_ptr<loginVC> screen = open<loginVC>("login");
};

}  // namespace

TEST_F(loginVCTest, WrongPasswordAndUnknownUserAreToldWithFullWidthCommas) {
  const std::string wrongPassword = "账号或者密码错误，请重新输入";
  const std::string unknownUser = "没有该用户，请核对后输入";
  // Guards the expected texts themselves: each must use the full-width comma, not an ASCII one.
  ASSERT_NE(wrongPassword.find(kFullWidthComma), std::string::npos);
  ASSERT_NE(unknownUser.find(kFullWidthComma), std::string::npos);

  type("li", "wrong");
  logIn();
  expectNoticeAlertThenClose(*screen, wrongPassword);
  EXPECT_EQ(screen->userPwdLabel()->text(), "wrong") << "closing changes nothing else";

  type("nobody", "right");
  logIn();
  expectNoticeAlertThenClose(*screen, unknownUser);

  // Scripted codes 210 and 211 raise the same two notices as the real wrong password and unknown
  // user.
  logInRefusedWith(210);
  expectNoticeAlertThenClose(*screen, wrongPassword);
  logInRefusedWith(211);
  expectNoticeAlertThenClose(*screen, unknownUser);
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(loginVCTest, TheNoticeAlertHoldsNeitherTheScreenNorItself) {
  logInRefusedWith(211);
  std::weak_ptr<UIAlertController> alert = alertOf(*screen);
  ASSERT_FALSE(alert.expired());
  std::weak_ptr<loginVC> watch = screen;
  // Once the stack and the test let go, neither the screen nor its alert may outlive them.
  nav->popViewControllerAnimated(false);
  screen.reset();
  EXPECT_TRUE(watch.expired()) << "the screen holds its alert, and nothing holds it back";
  EXPECT_TRUE(alert.expired());
}

TEST_F(loginVCTest, OtherCodesShowNothing) {
  type("li", "right");
  platform::ScopedLogCapture log;
  // Each of these codes neither presents an alert nor logs a line, and the screen stays on top.
  for (const long code : {202L, 125L, 203L, 217L, 218L, 1L, 401L}) {
    logInRefusedWith(code);
    EXPECT_FALSE(screen->presentedViewController()) << code;
  }
  EXPECT_TRUE(log.messages().empty());
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(loginVCTest, BothFieldsEmptyStillAskTheService) {
  // The screen checks no field for emptiness; both empty strings reach the service.
  type("", "");
  logIn();
  const auto requests = environment.service().requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(json::parse(requests.back().body), (json{{"username", ""}, {"password", ""}}));
  EXPECT_FALSE(screen->presentedViewController()) << "217 is not the log-in screen's to tell";
}

TEST_F(loginVCTest, SendsTheTextsExactlyAsTyped) {
  // Spaces stay, so " li " is not the signed-up "li" and the unknown-user notice follows.
  type(" li ", " right");
  logIn();
  EXPECT_EQ(json::parse(environment.service().requests().back().body),
            (json{{"username", " li "}, {"password", " right"}}));
  expectNoticeAlertThenClose(*screen, "没有该用户，请核对后输入");
}

TEST_F(loginVCTest, ADeadServerShowsNothing) {
  // The base URL points at a socket that refuses connections; the failed request presents nothing
  // and pushes nothing.
  IdleSocket dead(IdleSocket::Mode::Refusing);
  auto settings = environment.settings();
  settings.baseURL = "http://" + dead.host();
  environment.replaceSettings(settings);
  type("li", "right");
  logIn();
  EXPECT_FALSE(screen->presentedViewController());
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(loginVCTest, SuccessShowsTheUserAndGoingBackShowsTheFieldsAsTyped) {
  type("li", "right");
  logIn();
  auto info = std::dynamic_pointer_cast<userinfoViewController>(nav->topViewController());
  ASSERT_TRUE(info);
  // The home controller, the log-in screen and the user info.
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  EXPECT_TRUE(nav->transitions().back().animated);
  EXPECT_EQ(info->usernameLabel()->text(), "li");
  EXPECT_EQ(info->emailLabel()->text(), "li@example.com");

  // Going back returns the same screen object, so the typed texts are still there.
  nav->tapBackButton();
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_EQ(screen->userNameLabel()->text(), "li");
  EXPECT_EQ(screen->userPwdLabel()->text(), "right");
}

// Each round opens a fresh screen, fills both fields and removes one of them from its superview
// before the tap; no round may send a request or push.
TEST_F(loginVCTest, AFieldWhoseOutletIsNotConnectedSendsNothing) {
  const auto before = environment.service().requests().size();
  const std::function<std::shared_ptr<UITextField>(loginVC&)> outlets[] = {&loginVC::userNameLabel,
                                                                           &loginVC::userPwdLabel};
  for (const auto& outlet : outlets) {
    auto fresh = open<loginVC>("login");
    fresh->userNameLabel()->setText("li");
    fresh->userPwdLabel()->setText("right");
    outlet(*fresh)->removeFromSuperview();
    tapButton(*fresh, "登录");
    settle();
    EXPECT_EQ(nav->topViewController(), fresh);
  }
  EXPECT_EQ(environment.service().requests().size(), before);
}

// A pending request keeps the popped screen alive until its answer comes; the screen is then freed
// without pushing onto the stack it has left.
TEST_F(loginVCTest, ARequestInFlightHoldsTheScreenWhichPushesNothingOnceItHasLeft) {
  type("li", "right");
  tapButton(*screen, "登录");
  std::weak_ptr<loginVC> watch = screen;
  nav->popViewControllerAnimated(true);
  screen.reset();
  EXPECT_FALSE(watch.expired());
  settle();
  EXPECT_TRUE(watch.expired());
  // Only the home controller remains.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(loginVCTest, FindingThePasswordDoesNothing) {
  const auto before = environment.service().requests().size();
  type("li", "right");
  // The button sends no request, presents nothing and pushes nothing.
  tapButton(*screen, "找回密码");
  settle();
  EXPECT_EQ(environment.service().requests().size(), before);
  EXPECT_FALSE(screen->presentedViewController());
  EXPECT_EQ(nav->topViewController(), screen);
}
