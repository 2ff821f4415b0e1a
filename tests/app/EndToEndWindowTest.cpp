// The runs a person makes, in the desktop window rendered offscreen: clicks
// and typed text go through the window's input, and every screen on the way
// (home, weather, share panel, sign-up, log-in, alerts, user information,
// platform profile) is saved as an image in the build tree.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QMouseEvent>

#include "AccountTestEnvironment.h"
#include "FakeWeatherService.h"
#include "ImageProbe.h"
#include "QtWait.h"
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
#include "accounts/loginVC.h"
#include "accounts/loginViewController.h"
#include "accounts/regiestVC.h"
#include "accounts/userinfoViewController.h"
#include "app/AppClasses.h"
#include "app/AppDelegate.h"
#include "city/ChooseCityViewController.h"
#include "platform/accounts/AccountRequest.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSLog.h"
#include "platform/render/DesktopSession.h"
#include "platform/render/PhoneWindow.h"
#include "platform/render/RenderToImage.h"
#include "platform/share/SocialPlatformType.h"
#include "platform/share/SocialShareMenuView.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "weather/ViewController.h"
#include "weather/weatherViewController.h"

namespace {

// Keys under which SetUp registers the two canned replies. The weather checks later read "15" and
// then "18", so the app's requests for the two chosen cities have to land on these keys.
constexpr auto kBeijing = "%E5%8C%97%E4%BA%AC";
constexpr auto kShanghai = "%E4%B8%8A%E6%B5%B7";

// Builds a reply body with error_code 0 and one realtime block. Only temperature and info vary per
// call, and the wind power is always "3级", so that label shows that some reply arrived whichever
// city was asked.
std::string sampleReply(const std::string& temperature, const std::string& info) {
  return nlohmann::json{{"error_code", 0},
                        {"result",
                         {{"data",
                           {{"realtime",
                             {{"date", "2016-11-02"},
                              {"time", "09:00"},
                              {"moon", "十月初三"},
                              {"weather", {{"temperature", temperature}, {"info", info}}},
                              {"wind", {{"direct", "东北风"}, {"power", "3级"}}}}}}}}}}
      .dump();
}

// Member order matters. Members are destroyed in reverse, so the application (declared last) is
// torn down first. The window goes next, and the session (declared first) goes last.
class EndToEndWindowTest : public ::testing::Test {
 protected:
  // Registers the app classes before any launch, since the launch names the delegate class by
  // string. Each city key then gets its own reply: 15 with 晴 for the first, 18 with 多云 for the
  // second.
  void SetUp() override {
    registerAppClasses();
    service.setReply(kBeijing, {200, "application/json", sampleReply("15", "晴")});
    service.setReply(kShanghai, {200, "application/json", sampleReply("18", "多云")});
  }
  // The pump's hook reaches the window, which goes first.
  void TearDown() override { session.pump().setAfterDrain(nullptr); }

  // Launches as UIApplicationMain does inside the front end, and shows the window.
  void launch() {
    // ASSERT inside a void helper only returns from the helper. A failed launch therefore stops
    // here without building the window.
    ASSERT_TRUE(
        UIApplication::launch(std::nullopt, NSStringFromClass<AppDelegate>(), std::nullopt));
    window = std::make_unique<platform::render::PhoneWindow>(session.fonts());
    // After every drain of the pump the window repaints, so painted frames follow model changes
    // made by queued work. The hook captures this and is cleared in TearDown.
    session.pump().setAfterDrain([this] { window->refresh(); });
    window->refresh();
    window->show();
    // Waits for at least one painted frame, so the first click lands on a window that has been
    // shown and laid out.
    ASSERT_TRUE(processQtEventsUntil([this] { return window->framesPainted() > 0; }));
  }

  std::shared_ptr<UIWindow> keyWindow() const { return UIWindow::keyWindow(); }
  std::shared_ptr<UINavigationController> nav() const {
    // The tests take the key window's root to be the navigation controller the launch installed;
    // every screen lookup goes through its top controller.
    return std::dynamic_pointer_cast<UINavigationController>(keyWindow()->rootViewController());
  }
  std::shared_ptr<UIViewController> top() const { return nav()->topViewController(); }

  // sendEvent delivers synchronously, so anything a click does directly is visible when this
  // returns; only work the app queues needs waiting for.
  void send(QEvent& event) { QCoreApplication::sendEvent(window.get(), &event); }
  void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    // The cause is always the left button. The buttons argument is the state after the event:
    // LeftButton on press, NoButton on release.
    QMouseEvent event(type, at, window->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    send(event);
  }
  // A click in the middle of a view.
  void click(const std::shared_ptr<UIView>& view) {
    ASSERT_TRUE(view);
    // Layout runs first so frameInWindow reflects views added or moved since the last pass; a
    // stale frame would put the click somewhere else.
    keyWindow()->layoutIfNeeded();
    const CGRect r = view->frameInWindow();
    // For a frame of (0, 64, 375, 40) the click lands at (187.5, 84).
    const QPointF at(CGRectGetMidX(r), CGRectGetMidY(r));
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
  void type(const QString& text) {
    // The whole text arrives as one input-method commit, as a keyboard's composed text would,
    // rather than as single key presses.
    QInputMethodEvent event;
    event.setCommitString(text);
    send(event);
  }

  template <class View>
  static std::shared_ptr<View> find(const UIView& root, const std::function<bool(View&)>& match) {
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
    // The first visible button, in tree order, whose normal-state title equals title exactly.
    return find<UIButton>(
        *keyWindow(), [&](UIButton& b) { return b.titleForState(UIControlStateNormal) == title; });
  }
  std::shared_ptr<UITableViewCell> cell(const std::string& text) const {
    // The first visible table cell whose text label equals text; it is null until the filtered
    // rows exist.
    return find<UITableViewCell>(*keyWindow(),
                                 [&](UITableViewCell& c) { return c.textLabel()->text() == text; });
  }

  // Drives a chooser as a person would: focus the search bar, type, wait for the hit row, tap it,
  // then wait until the chooser is no longer on top. Failed ASSERTs here end only this helper, not
  // the test.
  void chooseCity(const QString& search, const std::string& name) {
    const auto chooser = std::dynamic_pointer_cast<ChooseCityViewController>(top());
    ASSERT_TRUE(chooser);
    click(chooser->searchBar());
    type(search);
    // The typed text starts a search that runs later, so the row appears only once events have
    // been processed; the message names the awaited city.
    ASSERT_TRUE(processQtEventsUntil([&] { return cell(name) != nullptr; })) << name;
    click(cell(name));
    ASSERT_TRUE(processQtEventsUntil([&] { return top() != chooser; })) << name;
  }

  // The screen as the window shows it, kept in the build tree for a person.
  QImage screenshot(const char* name) {
    // Renders the key window straight from the view tree with the session's fonts, separate from
    // what the window paints. A failed save is a non-fatal failure, and the image is still
    // returned for pixel checks.
    auto image = platform::render::renderWindowToImage(*keyWindow(), *session.fonts());
    QDir().mkpath(QStringLiteral(APP_TEST_IMAGE_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(APP_TEST_IMAGE_DIR "/") + name));
    return image;
  }

  // Declared first, so it outlives every member below that uses its fonts or pump.
  platform::render::DesktopSession session;
  TempDir home;
  // Declared after home because it is initialised with home's path.
  platform::ScopedStandardDefaults defaults{home.path()};
  platform::ScopedMainBundle bundle{{WEATHER_BUILD_RESOURCES_DIR}};
  platform::ScopedScriptedLocation location;
  platform::ScopedSocialManager share;
  // The launch configures the account client.
  ScopedUserAccountConfiguration accountConfiguration;
  FakeWeatherService service;
  // Declared after service because its initialiser reads service.host().
  ScopedWeatherServiceHost serviceHost{service.host()};
  platform::ScopedLogCapture log;
  // Destroyed before the session; TearDown has already removed the pump hook that calls it.
  std::unique_ptr<platform::render::PhoneWindow> window;
  ScopedShareLocation sharedLocation;
  // Declared last: the application goes first, while all it used is there.
  ScopedApplication application;
};

TEST_F(EndToEndWindowTest, APersonsRunThroughTheDesktopWindow) {
  launch();
  auto client = std::make_shared<RecordingShareClient>();
  SocialManager::defaultManager()->setPlatformClient(SocialPlatformType_WechatSession, client);
  const auto homeScreen = std::dynamic_pointer_cast<ViewController>(top());
  ASSERT_TRUE(homeScreen);

  // The launch's home screen has one pending location request; exactly that one takes the fix, and
  // the geocoder answer gives it a place.
  ASSERT_EQ(location.source().deliverFix(39.908823, 116.397470), 1u);
  ASSERT_TRUE(location.geocoder().answerPlace("天安门", "北京市"));
  click(button("选择城市"));
  // The chooser opened by the click makes its own request, so a second fix and answer are needed
  // for it.
  ASSERT_EQ(location.source().deliverFix(39.908823, 116.397470), 1u);
  ASSERT_TRUE(location.geocoder().answerPlace("东城区", "北京市"));
  chooseCity("bei", "北京");
  EXPECT_EQ(homeScreen->cityName()->text(), "北京");
  const auto homeImage = screenshot("home-screen.png");
  const CGRect address = homeScreen->addressLabel()->frameInWindow();
  // Requires more than 50 pixels of the given colour inside the address label's frame, taken as
  // proof that the address was painted.
  EXPECT_GT(inkPixels(homeImage, address, QColor(255, 255, 255)), 50) << "the address is written";

  click(button("查询天气"));
  const auto weather = std::dynamic_pointer_cast<weatherViewController>(top());
  ASSERT_TRUE(weather);
  // Waits on the power label because every reply carries "3级"; the temperature is then checked to
  // be the first city's.
  ASSERT_TRUE(processQtEventsUntil([&] { return weather->powerLabel()->text() == "3级"; }));
  EXPECT_EQ(weather->weatherLabel()->text(), "15");

  // The right bar button reopens the chooser from the weather screen. Waiting for "多云" separates
  // the second reply from the first, whose info was "晴".
  click(nav()->navigationBar()->rightButton());
  chooseCity("shanghai", "上海");
  ASSERT_TRUE(processQtEventsUntil([&] { return weather->infoLabel()->text() == "多云"; }));
  EXPECT_EQ(weather->weatherLabel()->text(), "18");
  const auto weatherImage = screenshot("weather-screen.png");
  EXPECT_EQ(weatherImage.width(), 750);
  // Each of the six labels needs more than 20 inked pixels; a failure prints that label's text.
  for (const auto& label : {weather->cityAndDay(), weather->nongli(), weather->weatherLabel(),
                            weather->infoLabel(), weather->directLabel(), weather->powerLabel()}) {
    EXPECT_GT(inkPixels(weatherImage, label->frameInWindow(), QColor(255, 255, 255)), 20)
        << *label->text();
  }

  click(button("分享"));
  // Any visible share menu matches; the generic lambda accepts every candidate of that type.
  const auto panel = find<SocialShareMenuView>(*keyWindow(), [](auto&) { return true; });
  ASSERT_TRUE(panel);
  screenshot("share-panel.png");
  // The tap reaches the recording client at once, so exactly one request is recorded by the time
  // the click returns.
  click(panel->tileForPlatform(SocialPlatformType_WechatSession));
  ASSERT_EQ(client->requests.size(), 1u);
  EXPECT_EQ(client->requests[0].text, "Hello Word！");
  // The success line is logged later; counting exactly one also catches a doubled report.
  ASSERT_TRUE(processQtEventsUntil([&] {
    const auto lines = log.messages();
    return std::count(lines.begin(), lines.end(), "分享成功") == 1;
  }));

  // Going back must return to the very same home controller, still showing the first chosen city.
  click(nav()->navigationBar()->backButton());
  ASSERT_TRUE(processQtEventsUntil([&] { return top() == homeScreen; }));
  EXPECT_EQ(homeScreen->cityName()->text(), "北京");
}

TEST_F(EndToEndWindowTest, SignUpThenLogInThroughTheDesktopWindow) {
  // Built before launch so the fake account service is in place when the launch configures the
  // account client.
  AccountTestEnvironment accounts;
  launch();
  // The launch configured the client with the build's settings; the fake
  // service knows its own.
  ScopedUserAccountConfiguration credentials(FakeAccountService::kApplicationId,
                                             FakeAccountService::kClientKey);
  // Settled means no account request is left in flight; it fails if processQtEventsUntil gives up
  // first.
  const auto settle = [&] {
    return processQtEventsUntil([] { return AccountRequest::inFlight() == 0; });
  };
  // Clicks the field to focus it, then types; the typed text goes to whichever control the click
  // focused.
  const auto fill = [&](const std::shared_ptr<UITextField>& field, const QString& text) {
    click(field);
    type(text);
  };

  click(button("注册"));
  const auto signUp = std::dynamic_pointer_cast<regiestVC>(top());
  ASSERT_TRUE(signUp);
  fill(signUp->usernameLabel(), "李雷");
  fill(signUp->userpasswordLabel(), "secret");
  fill(signUp->userEmailLabel(), "li@example.com");
  screenshot("sign-up-screen.png");
  // With the sign-up screen on top, the same title now finds the button that submits; a successful
  // sign-up pushes the user information screen.
  click(button("注册"));
  ASSERT_TRUE(settle());
  const auto info = std::dynamic_pointer_cast<userinfoViewController>(top());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->usernameLabel()->text(), "李雷");
  EXPECT_EQ(info->emailLabel()->text(), "li@example.com");
  screenshot("user-info-screen.png");

  // The same user name again: the notice alert.
  click(nav()->navigationBar()->backButton());
  ASSERT_TRUE(processQtEventsUntil([&] { return top() == signUp; }));
  // The fields still hold the text typed earlier, so this submits the same user name again.
  click(button("注册"));
  ASSERT_TRUE(settle());
  const auto taken =
      std::dynamic_pointer_cast<UIAlertController>(signUp->presentedViewController());
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->message(), "用户名已被占用");
  screenshot("sign-up-alert.png");
  click(button("确定"));
  // Tapping the alert's button must dismiss it and leave nothing presented.
  EXPECT_FALSE(signUp->presentedViewController());

  // Home, then the log-in screen: a wrong password, then the right one.
  click(nav()->navigationBar()->backButton());
  // Waits until only the root controller is left, so the next lookup finds the home screen's
  // button.
  ASSERT_TRUE(processQtEventsUntil([&] { return nav()->viewControllers().size() == 1; }));
  click(button("登录"));
  const auto logIn = std::dynamic_pointer_cast<loginVC>(top());
  ASSERT_TRUE(logIn);
  fill(logIn->userNameLabel(), "李雷");
  fill(logIn->userPwdLabel(), "wrong");
  click(button("登录"));
  ASSERT_TRUE(settle());
  const auto wrong = std::dynamic_pointer_cast<UIAlertController>(logIn->presentedViewController());
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->message(), "账号或者密码错误，请重新输入");
  screenshot("log-in-alert.png");
  click(button("确定"));
  // Typing adds to a field's text, so the wrong password is cleared before the right one is typed.
  logIn->userPwdLabel()->setText("");
  fill(logIn->userPwdLabel(), "secret");
  screenshot("log-in-screen.png");
  click(button("登录"));
  ASSERT_TRUE(settle());
  const auto loggedIn = std::dynamic_pointer_cast<userinfoViewController>(top());
  ASSERT_TRUE(loggedIn);
  EXPECT_EQ(loggedIn->usernameLabel()->text(), "李雷");

  // The platform profile screen writes what the kit answers to the log.
  nav()->popToRootViewControllerAnimated(false);
  click(button("第三方登录"));
  ASSERT_TRUE(std::dynamic_pointer_cast<loginViewController>(top()));
  screenshot("profile-screen.png");
  // Clearing the capture means the count below covers only lines logged after the tap.
  log.clear();
  click(button("QQ登录"));
  ASSERT_TRUE(processQtEventsUntil([&] {
    const auto lines = log.messages();
    // The exact line written when the kit's answer has no name, icon or gender.
    return std::count(lines.begin(), lines.end(),
                      "name: (null)\n icon: (null)\n gender: (null)\n") == 1;
  }));
}

}  // namespace
