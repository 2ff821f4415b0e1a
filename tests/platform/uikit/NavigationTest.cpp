#include <gtest/gtest.h>

#include "ExpectedFile.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewTreeDump.h"

namespace {

struct Screen : UIViewController {
  void viewDidLoad() override {
    UIViewController::viewDidLoad();
    ++loads;
  }
  void next() { ++nextTaps; }
  int loads = 0;
  int nextTaps = 0;
};

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home->setTitle("首页");
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
  }

  // The centre of a view, in window coordinates.
  static CGPoint centreOf(const UIView& view) {
    const CGRect r = view.frameInWindow();
    return CGPoint{CGRectGetMidX(r), CGRectGetMidY(r)};
  }

  std::shared_ptr<Screen> home = std::make_shared<Screen>();
  std::shared_ptr<UINavigationController> nav =
      UINavigationController::initWithRootViewController(home);
  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};

TEST_F(NavigationTest, PushLoadsTheScreenOnceAndShowsItUnderTheBar) {
  auto next = std::make_shared<Screen>();
  nav->pushViewControllerAnimated(next, true);
  EXPECT_EQ(next->loads, 1);
  EXPECT_EQ(next->navigationController(), nav);
  EXPECT_EQ(nav->topViewController(), next);

  window->layoutIfNeeded();
  EXPECT_EQ(next->view()->superview(), nav->view());
  EXPECT_EQ(next->view()->frameInWindow(), CGRectMake(0, 0, 375, 667));
  EXPECT_EQ(home->view()->superview(), nullptr) << "the screen below leaves the tree";
  EXPECT_EQ(nav->navigationBar()->frameInWindow(), CGRectMake(0, 20, 375, 44));
  EXPECT_FALSE(nav->navigationBar()->backButton()->isHidden());
  EXPECT_EQ(nav->navigationBar()->backButton()->titleForState(UIControlStateNormal), "首页");
  EXPECT_EQ(home->loads, 1);
}

TEST_F(NavigationTest, TheBackButtonPopsAnimatedAndTheStackLetsTheScreenGo) {
  std::weak_ptr<Screen> weak;
  {
    auto next = std::make_shared<Screen>();
    weak = next;
    nav->pushViewControllerAnimated(next, false);
  }
  window->layoutIfNeeded();
  ASSERT_TRUE(window->tapAtPoint(centreOf(*nav->navigationBar()->backButton())));

  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(nav->topViewController(), home);
  ASSERT_EQ(nav->transitions().size(), 2u);
  EXPECT_EQ(nav->transitions()[0].kind, UINavigationController::Transition::Kind::Push);
  EXPECT_FALSE(nav->transitions()[0].animated);
  EXPECT_EQ(nav->transitions()[1].kind, UINavigationController::Transition::Kind::Pop);
  EXPECT_TRUE(nav->transitions()[1].animated);
  window->layoutIfNeeded();
  EXPECT_TRUE(nav->navigationBar()->backButton()->isHidden());
  EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr) << "the root stays";
}

TEST_F(NavigationTest, TheBarShowsTitlesSetAfterThePushAndTapsTheRightItemsTargetWeakly) {
  auto next = std::make_shared<Screen>();
  nav->pushViewControllerAnimated(next, true);
  next->navigationItem()->setTitle("北京");
  next->navigationItem()->setRightBarButtonItem(UIBarButtonItem::initWithTitleStyleTargetAction(
      "切换城市", UIBarButtonItemStyleDone, next, &Screen::next));
  window->layoutIfNeeded();
  const auto& bar = *nav->navigationBar();
  EXPECT_EQ(bar.titleLabel()->text(), "北京");
  EXPECT_EQ(bar.rightButton()->titleForState(UIControlStateNormal), "切换城市");
  EXPECT_TRUE(bar.rightButton()->titleFont().isBold()) << "the Done style";

  ASSERT_TRUE(window->tapAtPoint(centreOf(*bar.rightButton())));
  EXPECT_EQ(next->nextTaps, 1);

  auto item = next->navigationItem()->rightBarButtonItem();
  std::weak_ptr<Screen> target = next;
  nav->popViewControllerAnimated(true);
  next.reset();
  EXPECT_TRUE(target.expired()) << "the item does not keep its target";
  item->tap();  // the target has gone: nothing happens
}

TEST_F(NavigationTest, TheBarDrawsUnderTheStatusBarWithBackButtonTitleAndDoneItem) {
  auto next = std::make_shared<Screen>();
  next->setTitle("北京");
  next->navigationItem()->setRightBarButtonItem(UIBarButtonItem::initWithTitleStyleTargetAction(
      "切换城市", UIBarButtonItemStyleDone, next, &Screen::next));
  nav->pushViewControllerAnimated(next, true);
  next->view()->setBackgroundColor(UIColor::whiteColor());
  EXPECT_TRUE(platform::testing::matchesExpectedFile(
      window->recordDisplayList().dump(), "platform/uikit/expected/draw/Navigation.txt"));
}

TEST_F(NavigationTest, ALeftItemStandsInThePlaceOfTheBackButton) {
  auto next = std::make_shared<Screen>();
  nav->pushViewControllerAnimated(next, true);
  next->navigationItem()->setLeftBarButtonItem(UIBarButtonItem::initWithTitleStyleTargetAction(
      "取消", UIBarButtonItemStylePlain, next, &Screen::next));
  window->layoutIfNeeded();
  const auto& bar = *nav->navigationBar();
  EXPECT_TRUE(bar.backButton()->isHidden());
  EXPECT_FALSE(bar.leftButton()->isHidden());
  EXPECT_FALSE(bar.leftButton()->titleFont().isBold());
  ASSERT_TRUE(window->tapAtPoint(centreOf(*bar.leftButton())));
  EXPECT_EQ(next->nextTaps, 1);
  EXPECT_EQ(nav->topViewController(), next) << "no pop";
}

TEST_F(NavigationTest, AScreenAlreadyInAStackIsNotPushedAgain) {
  nav->pushViewControllerAnimated(home, true);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
