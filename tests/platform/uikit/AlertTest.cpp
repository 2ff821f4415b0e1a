/*
 * Tests for modal alerts presented from a screen inside a navigation controller in a window. They
 * cover where the alert's view goes and how its buttons, taps beside the box, a second
 * presentation and ownership behave. noticeAlert builds the one-button alert that most tests use.
 * Each test presents it from `screen`, which has to be in the window through `nav` (done in SetUp)
 * so the alert's view can be laid over the window.
 */
#include <gtest/gtest.h>

#include "ExpectedFile.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

namespace {

// A null handler is allowed; the action then only dismisses the alert.
std::shared_ptr<UIAlertController> noticeAlert(const std::string& message,
                                               UIAlertAction::Handler handler = nullptr) {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "提示", message, UIAlertControllerStyleAlert);
  alert->addAction(
      UIAlertAction::actionWithTitleStyleHandler("确定", UIAlertActionStyleDefault, handler));
  return alert;
}

class AlertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen's view enters the window only through the navigation controller, and the layout
    // pass sizes it before anything is presented.
    window->setRootViewController(nav);
    window->layoutIfNeeded();
  }

  std::shared_ptr<UIViewController> screen = std::make_shared<UIViewController>();
  std::shared_ptr<UINavigationController> nav =
      UINavigationController::initWithRootViewController(screen);
  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};

TEST_F(AlertTest, APresentedAlertLiesOverTheWindowAndItsButtonDismissesItBeforeTheHandler) {
  // Starts as true, so the test fails if the handler never runs and never overwrites it.
  bool presentedDuringHandler = true;
  auto alert = noticeAlert("查询城市不能为空！", [&](const std::shared_ptr<UIAlertAction>&) {
    presentedDuringHandler = screen->presentedViewController() != nullptr;
  });
  bool completed = false;
  screen->presentViewControllerAnimatedCompletion(alert, true, [&] { completed = true; });
  // The completion has already run on return, even though the presentation was animated.
  EXPECT_TRUE(completed);
  EXPECT_TRUE(alert->wasPresentedAnimated());
  EXPECT_EQ(screen->presentedViewController(), alert);
  EXPECT_EQ(alert->presentingViewController(), screen);
  // The alert's view is the window's topmost subview, above the navigation stack, not inside the
  // screen's view.
  EXPECT_EQ(window->subviews().back(), alert->view());

  // The person taps the middle of the only button.
  window->layoutIfNeeded();
  std::shared_ptr<UIButton> button;
  // The button is searched for among the children of the alert view's first subview, the box. The
  // last UIButton found wins, which here is the only one.
  for (const auto& v : alert->view()->subviews().front()->subviews()) {
    if (auto b = std::dynamic_pointer_cast<UIButton>(v)) {
      button = b;
    }
  }
  ASSERT_TRUE(button);
  EXPECT_EQ(button->titleForState(UIControlStateNormal), "确定");
  const CGRect r = button->frameInWindow();
  ASSERT_TRUE(window->tapAtPoint(CGPoint{CGRectGetMidX(r), CGRectGetMidY(r)}));

  // false means the alert was already dismissed when the handler ran.
  EXPECT_FALSE(presentedDuringHandler);
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_EQ(alert->view()->superview(), nullptr);
}

TEST_F(AlertTest, TheAlertIsDrawnOverTheDimmedScreen) {
  screen->view()->setBackgroundColor(UIColor::whiteColor());
  auto alert = noticeAlert("查询城市不能为空！");
  alert->addAction(
      UIAlertAction::actionWithTitleStyleHandler("取消", UIAlertActionStyleCancel, nullptr));
  screen->presentViewControllerAnimatedCompletion(alert, true, nullptr);
  // The window's whole display list is compared with a stored expected dump, so any change in the
  // alert's or dimming's drawing shows up as a difference.
  EXPECT_TRUE(platform::testing::matchesExpectedFile(window->recordDisplayList().dump(),
                                                     "platform/uikit/expected/draw/Alert.txt"));
}

TEST_F(AlertTest, TapsBesideTheBoxDoNothingWhileTheAlertIsUp) {
  auto alert = noticeAlert("m");
  screen->presentViewControllerAnimatedCompletion(alert, true, nullptr);
  // (5, 100) lies at the window's left edge, outside the alert box; the tap must not dismiss it.
  window->tapAtPoint(CGPoint{5, 100});
  EXPECT_EQ(screen->presentedViewController(), alert);
}

TEST_F(AlertTest, AScreenThatIsPresentingRefusesASecondAlertWithALogLine) {
  platform::ScopedLogCapture log;
  auto first = noticeAlert("one");
  screen->presentViewControllerAnimatedCompletion(first, true, nullptr);
  // The second alert is neither shown nor queued; the only sign is the log line.
  screen->presentViewControllerAnimatedCompletion(noticeAlert("two"), true, nullptr);
  EXPECT_EQ(screen->presentedViewController(), first);
  ASSERT_EQ(log.messages().size(), 1u);
  EXPECT_NE(log.messages()[0].find("already presenting"), std::string::npos);

  // Once the first is closed, the next one shows.
  EXPECT_TRUE(first->tapActionWithTitle("确定"));
  auto second = noticeAlert("two");
  screen->presentViewControllerAnimatedCompletion(second, true, nullptr);
  EXPECT_EQ(screen->presentedViewController(), second);
}

// After the scope ends, only the presenting screen keeps the alert alive. tapActionWithTitle
// returns false for a title the alert lacks, and leaves it up. Tapping the action at index 0
// dismisses it, which drops the screen's reference and frees the alert.
TEST_F(AlertTest, AnActionWithoutHandlerOnlyClosesTheAlertAndTheAlertIsThenReleased) {
  std::weak_ptr<UIAlertController> weak;
  {
    auto alert = noticeAlert("m");
    weak = alert;
    screen->presentViewControllerAnimatedCompletion(alert, false, nullptr);
  }
  ASSERT_FALSE(weak.expired()) << "the presenting screen holds it";
  EXPECT_FALSE(weak.lock()->tapActionWithTitle("取消"));
  EXPECT_TRUE(weak.lock()->tapActionAtIndex(0));
  EXPECT_TRUE(weak.expired());
}

}  // namespace
