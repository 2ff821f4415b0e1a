/*
 * Checks the account scenes as the application's main storyboard makes them: each test opens a
 * scene by tapping the home screen's button, types, taps the scene's buttons and checks pushes,
 * alerts and requests against the fake account service. The scoped registrations map the
 * storyboard's class names to the application's controller types for the length of one test.
 * settle drains the main queue once all requests are answered.
 */
#include <gtest/gtest.h>

#include "AccountTestEnvironment.h"
#include "SceneButtons.h"
#include "ScopedSocialManager.h"
#include "accounts/loginVC.h"
#include "accounts/loginViewController.h"
#include "accounts/regiestVC.h"
#include "accounts/userinfoViewController.h"
#include "platform/accounts/AccountRequest.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/StoryboardLoader.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "weather/ViewController.h"
#include "weather/weatherViewController.h"

using platform::ScopedClassRegistration;

namespace {

// The application's main storyboard, with the home screen in its navigation
// controller on a window, against the fake account service.
class AccountStoryboardTest : public testing::Test {
 protected:
  // All members, the class registrations included, are built before this body loads the storyboard
  // that names those classes.
  AccountStoryboardTest() {
    std::string error;
    // On failure board stays null and error says why; nav then stays null too and its check fails.
    board = platform::StoryboardLoader::loadFile(MAIN_STORYBOARD, error);
    EXPECT_TRUE(board) << error;
    if (board) {
      nav = std::dynamic_pointer_cast<UINavigationController>(
          board->instantiateInitialViewController());
    }
    EXPECT_TRUE(nav);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
  }

  // A person taps the home screen's button and lands on the screen it leads to.
  template <class Screen>
  std::shared_ptr<Screen> openFromHome(const std::string& title) {
    // Returning to the root first lets one test open several scenes in turn without stacking them.
    nav->popToRootViewControllerAnimated(false);
    tapButton(*nav->topViewController(), title);
    // The button is expected to push a Screen; a scene of another type fails the check and gives
    // null.
    auto screen = std::dynamic_pointer_cast<Screen>(nav->topViewController());
    EXPECT_TRUE(screen) << title;
    return screen;
  }

  // The same draining as the code-built fixture: wait for every request's answer, then run what
  // the answers queued.
  static void settle() {
    EXPECT_TRUE(
        platform::MainQueue::main().runUntil([] { return AccountRequest::inFlight() == 0; }));
    platform::MainQueue::main().runPending();
  }

  // Class names as the storyboard spells them, each bound to the type its scenes must become.
  ScopedClassRegistration<ViewController, UIViewController> home{"ViewController"};
  ScopedClassRegistration<weatherViewController, UIViewController> weather{"weatherViewController"};
  ScopedClassRegistration<loginVC, UIViewController> login{"loginVC"};
  ScopedClassRegistration<regiestVC, UIViewController> signUp{"regiestVC"};
  ScopedClassRegistration<userinfoViewController, UIViewController> info{"userinfoViewController"};
  ScopedClassRegistration<loginViewController, UIViewController> profile{"loginViewController"};
  AccountTestEnvironment environment;
  std::shared_ptr<UIStoryboard> board;
  std::shared_ptr<UINavigationController> nav;
  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};

}  // namespace

TEST_F(AccountStoryboardTest, TheSignUpSceneConnectsItsFieldsAndButtons) {
  const auto screen = openFromHome<regiestVC>("注册");
  ASSERT_TRUE(screen);
  // Asserted so the calls through the outlets below never meet null.
  ASSERT_TRUE(screen->usernameLabel() && screen->userpasswordLabel() && screen->userEmailLabel());
  EXPECT_FALSE(screen->usernameLabel()->isSecureTextEntry());
  EXPECT_TRUE(screen->userpasswordLabel()->isSecureTextEntry());
  EXPECT_EQ(screen->userEmailLabel()->keyboardType(), UIKeyboardTypeEmailAddress);

  // A name not yet taken, so the sign-up goes through.
  screen->usernameLabel()->setText("li");
  screen->userpasswordLabel()->setText("pw");
  screen->userEmailLabel()->setText("li@example.com");
  tapButton(*screen, "注册");
  settle();
  // A successful sign-up pushes the user-info scene filled with the typed name and email.
  const auto shown = std::dynamic_pointer_cast<userinfoViewController>(nav->topViewController());
  ASSERT_TRUE(shown) << "the storyboard makes the scene \"userinfoVC\"";
  EXPECT_TRUE(shown->usericonView());
  EXPECT_EQ(shown->usernameLabel()->text(), "li");
  EXPECT_EQ(shown->emailLabel()->text(), "li@example.com");

  // Going back and signing the same name up again is refused with the taken-name notice.
  nav->popViewControllerAnimated(true);
  tapButton(*screen, "注册");
  settle();
  const auto alert =
      std::dynamic_pointer_cast<UIAlertController>(screen->presentedViewController());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), "用户名已被占用");
  alert->tapActionWithTitle("确定");

  // The phone sign-up button sends no request.
  const auto before = environment.service().requests().size();
  tapButton(*screen, "手机号注册");
  settle();
  EXPECT_EQ(environment.service().requests().size(), before);
}

TEST_F(AccountStoryboardTest, TheLogInSceneConnectsItsFieldsAndButtons) {
  const auto screen = openFromHome<loginVC>("登录");
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->userNameLabel() && screen->userPwdLabel());
  EXPECT_TRUE(screen->userPwdLabel()->isSecureTextEntry());

  // A name the service does not know gets the unknown-user notice.
  screen->userNameLabel()->setText("nobody");
  screen->userPwdLabel()->setText("pw");
  tapButton(*screen, "登录");
  settle();
  const auto alert =
      std::dynamic_pointer_cast<UIAlertController>(screen->presentedViewController());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), "没有该用户，请核对后输入");
  alert->tapActionWithTitle("确定");

  // The storyboard's button is titled "忘记密码？", unlike the code-built scene's "找回密码"; tapping it
  // presents nothing.
  tapButton(*screen, "忘记密码？");
  EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(AccountStoryboardTest, ThePlatformSceneAsksEachPlatformForTheProfile) {
  // App keys are registered for the platform types 1, 4 and 0 so each of the three buttons can ask
  // its platform.
  platform::ScopedSocialManager kit;
  for (const std::int64_t platform : {1, 4, 0}) {
    kit.manager()->setPlatformAppKeyAppSecretRedirectURL(platform, "1234567890", std::nullopt,
                                                         "https://r");
  }
  // Capture starts before the taps so every profile line is counted.
  platform::ScopedLogCapture log;
  const auto screen = openFromHome<loginViewController>("第三方登录");
  ASSERT_TRUE(screen);
  for (const char* title : {"QQ登录", "微信登录", "微博登录"}) {
    tapButton(*screen, title);
  }
  // Counts log lines that begin with "name: "; rfind from position 0 can only match at the start.
  const auto profileTexts = [&] {
    std::size_t count = 0;
    for (const auto& message : log.messages()) {
      count += message.rfind("name: ", 0) == 0 ? 1u : 0u;
    }
    return count;
  };
  // The queue runs until three such lines are logged, one per button.
  EXPECT_TRUE(platform::MainQueue::main().runUntil([&] { return profileTexts() == 3; }));
}
