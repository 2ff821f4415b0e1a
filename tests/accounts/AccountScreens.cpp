/*
 * Builds the account test fixture: three scenes registered in code, whose builders lay out fields
 * and buttons and wire them to the screen's outlets and actions, a navigation controller shown on
 * a key window, and helpers that drain the main queue and check the notice alert. The tests open
 * scenes through open, type, tap through SceneButtons and then call settle before checking.
 */
#include "AccountScreens.h"

#include "accounts/loginVC.h"
#include "accounts/regiestVC.h"
#include "accounts/userinfoViewController.h"
#include "platform/accounts/AccountRequest.h"
#include "platform/foundation/MainQueue.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"

namespace {

// Adds a view with a 335 by 40 frame at x 20 and the given y to root, and hands back a shared
// handle to it.
template <class View>
std::shared_ptr<View> add(UIView& root, double y) {
  auto view = std::make_shared<View>(CGRect{{20, y}, {335, 40}});
  root.addSubview(view);
  return view;
}

// A titled button at y that sends action to screen on touch-up-inside.
template <class Screen, class Method>
void addButton(UIView& root, double y, const std::string& title,
               const std::shared_ptr<Screen>& screen, Method action) {
  auto button = add<UIButton>(root, y);
  button->setTitleForState(title, UIControlStateNormal);
  button->addTargetActionForControlEvents(screen, action, UIControlEventTouchUpInside);
}

std::shared_ptr<UIViewController> makeSignUp() {
  auto screen = std::make_shared<regiestVC>();
  screen->setViewBuilder([](UIViewController& controller, UIView& root) {
    // The builder gets the controller by reference; the cast holds because this builder is
    // registered only on the regiestVC made just above.
    auto& self = static_cast<regiestVC&>(controller);
    self.setUsernameLabel(add<UITextField>(root, 100));
    auto password = add<UITextField>(root, 150);
    // Only the password field hides its text.
    password->setSecureTextEntry(true);
    self.setUserpasswordLabel(password);
    self.setUserEmailLabel(add<UITextField>(root, 200));
    // The button targets take the screen's shared owner from the screen itself; the builder
    // captures nothing, so it holds no pointer to its own screen.
    auto shared = std::static_pointer_cast<regiestVC>(self.shared_from_this());
    addButton(root, 260, "注册", shared, &regiestVC::regiest);
    addButton(root, 310, "手机号注册", shared, &regiestVC::telePhoneRegiest);
  });
  return screen;
}

std::shared_ptr<UIViewController> makeLogIn() {
  auto screen = std::make_shared<loginVC>();
  screen->setViewBuilder([](UIViewController& controller, UIView& root) {
    auto& self = static_cast<loginVC&>(controller);
    self.setUserNameLabel(add<UITextField>(root, 100));
    auto password = add<UITextField>(root, 150);
    password->setSecureTextEntry(true);
    self.setUserPwdLabel(password);
    auto shared = std::static_pointer_cast<loginVC>(self.shared_from_this());
    addButton(root, 210, "登录", shared, &loginVC::login);
    addButton(root, 260, "找回密码", shared, &loginVC::findPwd);
  });
  return screen;
}

std::shared_ptr<UIViewController> makeUserInfo() {
  auto screen = std::make_shared<userinfoViewController>();
  screen->setViewBuilder([](UIViewController& controller, UIView& root) {
    auto& self = static_cast<userinfoViewController&>(controller);
    auto icon = add<UIImageView>(root, 100);
    // The icon shows the image named "usericon".
    icon->setImage("usericon");
    self.setUsericonView(icon);
    self.setUsernameLabel(add<UILabel>(root, 160));
    self.setEmailLabel(add<UILabel>(root, 210));
  });
  return screen;
}

}  // namespace

AccountScreens::AccountScreens() {
  // The identifiers that open takes.
  board->registerScene("regiest", makeSignUp);
  board->registerScene("login", makeLogIn);
  board->registerScene("userinfoVC", makeUserInfo);
  // The window shows a navigation controller whose root is a plain home controller, so the first
  // opened scene sits second on the stack.
  window->setRootViewController(nav);
  window->makeKeyAndVisible();
}

void AccountScreens::settle() {
  // First runs the queue until the fake service has answered every request, failing the check when
  // runUntil reports false, then runs whatever those answers queued, such as pushes and alerts.
  EXPECT_TRUE(platform::MainQueue::main().runUntil([] { return AccountRequest::inFlight() == 0; }));
  platform::MainQueue::main().runPending();
}

std::shared_ptr<UIAlertController> AccountScreens::alertOf(UIViewController& screen) {
  // Null when nothing is presented or when what is presented is not an alert.
  return std::dynamic_pointer_cast<UIAlertController>(screen.presentedViewController());
}

void AccountScreens::expectNoticeAlertThenClose(UIViewController& screen,
                                                const std::string& message) {
  SCOPED_TRACE(message);
  // Checks the alert's title, message, style, animation and single "确定" button, then taps it; the
  // ASSERTs end the check early, and after the tap nothing may remain presented.
  const auto alert = alertOf(screen);
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "提示");
  EXPECT_EQ(alert->message(), message);
  EXPECT_EQ(alert->preferredStyle(), UIAlertControllerStyleAlert);
  EXPECT_TRUE(alert->wasPresentedAnimated());
  ASSERT_EQ(alert->actions().size(), 1u);
  EXPECT_EQ(alert->actions().front()->title(), "确定");
  EXPECT_EQ(alert->actions().front()->style(), UIAlertActionStyleDefault);
  ASSERT_TRUE(alert->tapActionWithTitle("确定"));
  EXPECT_FALSE(screen.presentedViewController());
}
