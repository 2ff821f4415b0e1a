/*
 * Tests the sign-up screen through the shared AccountScreens fixture. Texts are typed into the
 * screen's three fields, the sign-up button is tapped, and the fixture's account service answers
 * once the queue settles. A refusal whose code is in the table sets ErrorInfo and shows a notice
 * alert with that code's message. Other codes, a server that refuses connections, a missing field
 * outlet and the phone button all leave the screen as it was. A success pushes a new
 * user-information screen. Several tests also check what holds the screen and its alert while a
 * request or an alert is open.
 */
#include "accounts/regiestVC.h"

#include "AccountScreens.h"
#include "IdleSocket.h"
#include "accounts/userinfoViewController.h"
#include "platform/foundation/NSLog.h"

using nlohmann::json;

namespace {

class regiestVCTest : public AccountScreens {
 protected:
  // Opened by the storyboard identifier regiest; the navigation stack then holds home with this
  // screen above it.
  std::shared_ptr<regiestVC> screen = open<regiestVC>("regiest");

  void type(const std::string& name, const std::string& password, const std::string& email) {
    screen->usernameLabel()->setText(name);
    screen->userpasswordLabel()->setText(password);
    screen->userEmailLabel()->setText(email);
  }
  void signUp() {
    // Taps by title, then settles so the service's answer has been handled before any check runs.
    tapButton(*screen, "注册");
    settle();
  }
  // The service refuses the next sign-up with `code`.
  void signUpRefusedWith(long code) {
    // The refusal is scripted for the next request only and cleared afterwards, so a later signUp
    // reaches the service's own checks.
    environment.service().scriptRefusal(code);
    signUp();
    environment.service().script(std::nullopt);
  }
};

struct RefusalCase {
  long code;
  std::string message;
};

}  // namespace

TEST_F(regiestVCTest, EachRefusalOfTheTableIsToldWithItsMessage) {
  type("li", "pw", "li@example.com");
  // Each table code with the message it must show; the typed texts stay the same and only the
  // scripted code changes.
  const RefusalCase cases[] = {
      {125, "请检查邮箱填写是否正确"},
      {202, "用户名已被占用"},
      {218, "请填写密码"},
      {217, "请填写账号"},
      {203, "该邮箱已被占用"},
  };
  for (const auto& c : cases) {
    signUpRefusedWith(c.code);
    EXPECT_EQ(screen->ErrorInfo(), c.message);
    // Closing the alert leaves this screen on top with its fields unchanged.
    expectNoticeAlertThenClose(*screen, c.message);
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(screen->usernameLabel()->text(), "li") << "closing changes nothing else";
  }
}

TEST_F(regiestVCTest, TheServicesOwnAnswersReachTheUser) {
  // With nothing scripted, the service checks the texts itself, and each refusal must carry the
  // message the table gives for it.
  ASSERT_NO_FATAL_FAILURE(type("", "", ""));
  signUp();
  expectNoticeAlertThenClose(*screen, "请填写账号");

  type("li", "", "");
  signUp();
  expectNoticeAlertThenClose(*screen, "请填写密码");

  type("li", "pw", "li@");
  signUp();
  expectNoticeAlertThenClose(*screen, "请检查邮箱填写是否正确");

  type("li", "pw", "li@example.com");
  signUp();
  // The first sign-up of li succeeds and pushes a screen; after popping it, the same texts sent
  // again are refused as a taken name.
  ASSERT_NE(nav->topViewController(), screen);
  nav->popViewControllerAnimated(true);
  signUp();
  expectNoticeAlertThenClose(*screen, "用户名已被占用");

  // The email differs from the stored one only in letter case and is still refused as taken.
  type("wang", "pw", "LI@example.com");
  signUp();
  expectNoticeAlertThenClose(*screen, "该邮箱已被占用");
}

TEST_F(regiestVCTest, TheNoticeAlertHoldsNeitherTheScreenNorItself) {
  type("li", "pw", "li@example.com");
  signUpRefusedWith(202);
  // The test holds the alert only weakly. Once the screen is popped and the test's reference
  // dropped, both the screen and the alert must be gone, so nothing in the alert may keep the
  // screen alive.
  std::weak_ptr<UIAlertController> alert = alertOf(*screen);
  ASSERT_FALSE(alert.expired());
  std::weak_ptr<regiestVC> watch = screen;
  nav->popViewControllerAnimated(false);
  screen.reset();
  EXPECT_TRUE(watch.expired()) << "the screen holds its alert, and nothing holds it back";
  EXPECT_TRUE(alert.expired());
}

TEST_F(regiestVCTest, CodesOutsideTheTableShowNothingAndKeepErrorInfo) {
  type("li", "pw", "li@example.com");
  // Codes outside the table show no alert and leave ErrorInfo unset.
  for (const long code : {210L, 211L, 1L, 401L, 124L}) {
    signUpRefusedWith(code);
    EXPECT_FALSE(screen->presentedViewController()) << code;
    EXPECT_FALSE(screen->ErrorInfo()) << code;
  }
  signUpRefusedWith(202);
  expectNoticeAlertThenClose(*screen, "用户名已被占用");
  platform::ScopedLogCapture log;
  // Once a table code has set ErrorInfo, later unknown codes keep that message, show nothing and
  // write nothing to the log.
  for (const long code : {210L, 211L, 1L}) {
    signUpRefusedWith(code);
    EXPECT_FALSE(screen->presentedViewController()) << code;
    EXPECT_EQ(screen->ErrorInfo(), "用户名已被占用") << code;
  }
  EXPECT_TRUE(log.messages().empty());
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(regiestVCTest, TwoRefusalsInARowShowTwoAlertsEachWithItsMessage) {
  type("li", "pw", "li@example.com");
  signUpRefusedWith(217);
  const auto first = alertOf(*screen);
  expectNoticeAlertThenClose(*screen, "请填写账号");
  signUpRefusedWith(203);
  // A second refusal presents a new alert object, not the first one reopened.
  EXPECT_NE(alertOf(*screen), first);
  expectNoticeAlertThenClose(*screen, "该邮箱已被占用");
}

TEST_F(regiestVCTest, ADeadServerShowsNothing) {
  // The base URL points at a local socket that refuses connections; the failed request must show
  // nothing, set nothing and log nothing.
  IdleSocket dead(IdleSocket::Mode::Refusing);
  auto settings = environment.settings();
  settings.baseURL = "http://" + dead.host();
  environment.replaceSettings(settings);
  type("li", "pw", "li@example.com");
  platform::ScopedLogCapture log;
  signUp();
  EXPECT_FALSE(screen->presentedViewController());
  EXPECT_FALSE(screen->ErrorInfo());
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(regiestVCTest, SendsTheTextsExactlyAsTyped) {
  // Leading and trailing spaces are sent unchanged. The body is compared as parsed JSON, so key
  // order does not matter.
  type("  li  ", " pw ", "li@example.com ");
  signUp();
  const auto requests = environment.service().requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(json::parse(requests[0].body),
            (json{{"username", "  li  "}, {"password", " pw "}, {"email", "li@example.com "}}));
  // The trailing space in the email is enough for the service to refuse it.
  expectNoticeAlertThenClose(*screen, "请检查邮箱填写是否正确");
}

TEST_F(regiestVCTest, AFieldWhoseOutletIsNotConnectedSendsNothing) {
  // Each outlet getter in turn; a fresh screen is opened for each one so that only one field is
  // missing at a time.
  const std::function<std::shared_ptr<UITextField>(regiestVC&)> outlets[] = {
      &regiestVC::usernameLabel, &regiestVC::userpasswordLabel, &regiestVC::userEmailLabel};
  for (const auto& outlet : outlets) {
    auto fresh = open<regiestVC>("regiest");
    outlet(*fresh)->removeFromSuperview();
    // The outlet is weak, so removing the field from its superview leaves the getter null.
    ASSERT_FALSE(outlet(*fresh)) << "the view hierarchy was its only owner";
    tapButton(*fresh, "注册");
    settle();
    EXPECT_FALSE(fresh->presentedViewController());
    EXPECT_EQ(nav->topViewController(), fresh);
  }
  // No case sends any request.
  EXPECT_TRUE(environment.service().requests().empty());
}

TEST_F(regiestVCTest, SuccessShowsTheNewUserAndGoingBackShowsTheFieldsAsTyped) {
  type("li", "pw", "li@example.com");
  signUp();
  auto info = std::dynamic_pointer_cast<userinfoViewController>(nav->topViewController());
  ASSERT_TRUE(info);
  // The stack holds home, this screen and the new information screen, and the push was animated.
  ASSERT_EQ(nav->viewControllers().size(), 3u);
  EXPECT_EQ(nav->viewControllers()[1], screen);
  EXPECT_TRUE(nav->transitions().back().animated);
  EXPECT_EQ(info->usernameLabel()->text(), "li");
  EXPECT_EQ(info->emailLabel()->text(), "li@example.com");
  EXPECT_FALSE(screen->presentedViewController());

  // Going back shows the fields as typed, the password included.
  nav->tapBackButton();
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_EQ(screen->usernameLabel()->text(), "li");
  EXPECT_EQ(screen->userpasswordLabel()->text(), "pw");
  EXPECT_EQ(screen->userEmailLabel()->text(), "li@example.com");

  // Every success opens a new information screen.
  type("wang", "pw", "wang@example.com");
  signUp();
  auto second = std::dynamic_pointer_cast<userinfoViewController>(nav->topViewController());
  ASSERT_TRUE(second);
  EXPECT_NE(second, info);
  EXPECT_EQ(second->usernameLabel()->text(), "wang");
}

TEST_F(regiestVCTest, ARequestInFlightHoldsTheScreenWhichPushesNothingOnceItHasLeft) {
  type("li", "pw", "li@example.com");
  // The request is still open when the screen is popped and the test's reference dropped.
  tapButton(*screen, "注册");
  std::weak_ptr<regiestVC> watch = screen;
  nav->popViewControllerAnimated(true);
  screen.reset();
  // The pending request keeps the screen alive until settle answers it. The success then pushes
  // nothing, because the screen has left the stack.
  EXPECT_FALSE(watch.expired()) << "the request holds it";
  settle();
  EXPECT_TRUE(watch.expired()) << "and lets it go once answered";
  EXPECT_EQ(nav->topViewController(), home);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  // The account client's current user is the new one, even though nothing was shown.
  EXPECT_EQ(UserAccountClient::currentUser()->username(), "li") << "the sign-up itself stands";
}

TEST_F(regiestVCTest, EveryTapSendsItsOwnRequestAndEachAnswerIsHandled) {
  type("li", "pw", "li@example.com");
  // Two taps with the same name send two requests. One succeeds and pushes the information screen;
  // the other is refused as a taken name, and that message stays in ErrorInfo.
  tapButton(*screen, "注册");
  tapButton(*screen, "注册");
  settle();
  EXPECT_EQ(environment.service().requests().size(), 2u);
  // One of the two got the user name first; the other was told it is taken.
  auto info = std::dynamic_pointer_cast<userinfoViewController>(nav->topViewController());
  ASSERT_TRUE(info);
  EXPECT_EQ(screen->ErrorInfo(), "用户名已被占用");
}

TEST_F(regiestVCTest, ThePhoneSignUpDoesNothing) {
  type("li", "pw", "li@example.com");
  // The phone sign-up button sends no request and changes nothing on the screen.
  tapButton(*screen, "手机号注册");
  settle();
  EXPECT_TRUE(environment.service().requests().empty());
  EXPECT_FALSE(screen->presentedViewController());
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_FALSE(screen->ErrorInfo());
}
