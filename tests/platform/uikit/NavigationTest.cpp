/*
 * Tests a navigation controller inside a window: what a push or pop does to the stack, which
 * screen views stay in the view tree, what the bar's back, title, left and right buttons show,
 * that popped screens and bar-item targets are not kept alive, and how slides advance on a clock
 * the test drives by hand. NavigationTest builds a window whose root is a navigation controller
 * over a home Screen; NavigationSlideTest turns on animations in that window. Screen counts its
 * view loads and its action's taps so tests can check how often each happened. Tests run a layout
 * pass before they read frames or bar state.
 */
#include <gtest/gtest.h>

#include "ExpectedFile.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewTreeDump.h"

namespace {

// Counts viewDidLoad calls, so a test can check that a view loads only once, and taps of next(),
// the action bar items point at.
struct Screen : UIViewController {
  void viewDidLoad() override {
    // The base runs first so the controller's own loading still happens.
    UIViewController::viewDidLoad();
    ++loads;
  }
  void next() { ++nextTaps; }
  int loads = 0;
  int nextTaps = 0;
};

class NavigationTest : public ::testing::Test {
 protected:
  // The title is set before the window gets its root; the push test expects the back button to
  // show it.
  void SetUp() override {
    home->setTitle("首页");
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
  }

  // The centre of a view, in window coordinates.
  static CGPoint centreOf(const UIView& view) {
    // tapAtPoint takes window coordinates, so the centre comes from frameInWindow and not from
    // frame.
    const CGRect r = view.frameInWindow();
    return CGPoint{CGRectGetMidX(r), CGRectGetMidY(r)};
  }

  // Members initialise in declaration order, and nav is built from home, so home must stay
  // declared above nav.
  std::shared_ptr<Screen> home = std::make_shared<Screen>();
  std::shared_ptr<UINavigationController> nav =
      UINavigationController::initWithRootViewController(home);
  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};

// The window here has animations off, so even an animated push completes at once and the checks
// need no clock.
TEST_F(NavigationTest, PushLoadsTheScreenOnceAndShowsItUnderTheBar) {
  auto next = std::make_shared<Screen>();
  nav->pushViewControllerAnimated(next, true);
  EXPECT_EQ(next->loads, 1);
  EXPECT_EQ(next->navigationController(), nav);
  EXPECT_EQ(nav->topViewController(), next);

  window->layoutIfNeeded();
  EXPECT_EQ(next->view()->superview(), nav->view());
  // The pushed screen fills the whole 375×667 window; the bar sits on top of it at y 20, below the
  // status bar, 44 high.
  EXPECT_EQ(next->view()->frameInWindow(), CGRectMake(0, 0, 375, 667));
  EXPECT_EQ(home->view()->superview(), nullptr) << "the screen below leaves the tree";
  EXPECT_EQ(nav->navigationBar()->frameInWindow(), CGRectMake(0, 20, 375, 44));
  EXPECT_FALSE(nav->navigationBar()->backButton()->isHidden());
  // The back button's title is the title of the screen below.
  EXPECT_EQ(nav->navigationBar()->backButton()->titleForState(UIControlStateNormal), "首页");
  // Pushing over home does not load home's view again.
  EXPECT_EQ(home->loads, 1);
}

TEST_F(NavigationTest, TheBackButtonPopsAnimatedAndTheStackLetsTheScreenGo) {
  // next goes out of scope at the closing brace, so afterwards only the stack holds the screen and
  // the weak pointer shows when it is released.
  std::weak_ptr<Screen> weak;
  {
    auto next = std::make_shared<Screen>();
    weak = next;
    nav->pushViewControllerAnimated(next, false);
  }
  window->layoutIfNeeded();
  // ASSERT stops the test here if the tap does not go through, since the checks below depend on
  // the pop.
  ASSERT_TRUE(window->tapAtPoint(centreOf(*nav->navigationBar()->backButton())));

  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(nav->topViewController(), home);
  // transitions() records each push and pop with its animated flag: the push was made without
  // animation, while the back button pops with it.
  ASSERT_EQ(nav->transitions().size(), 2u);
  EXPECT_EQ(nav->transitions()[0].kind, UINavigationController::Transition::Kind::Push);
  EXPECT_FALSE(nav->transitions()[0].animated);
  EXPECT_EQ(nav->transitions()[1].kind, UINavigationController::Transition::Kind::Pop);
  EXPECT_TRUE(nav->transitions()[1].animated);
  window->layoutIfNeeded();
  EXPECT_TRUE(nav->navigationBar()->backButton()->isHidden());
  // Popping when only the root is left returns nullptr and keeps the root.
  EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr) << "the root stays";
}

TEST_F(NavigationTest, TheBarShowsTitlesSetAfterThePushAndTapsTheRightItemsTargetWeakly) {
  auto next = std::make_shared<Screen>();
  nav->pushViewControllerAnimated(next, true);
  // The title and right item are set after the push; the layout pass below must still bring them
  // into the bar.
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

  // The test keeps its own reference to the item so it can still tap it after the target is gone.
  auto item = next->navigationItem()->rightBarButtonItem();
  std::weak_ptr<Screen> target = next;
  nav->popViewControllerAnimated(true);
  next.reset();
  // The screen is released once both the stack and the test let it go, so the item must hold its
  // target only weakly.
  EXPECT_TRUE(target.expired()) << "the item does not keep its target";
  item->tap();  // the target has gone: nothing happens
}

// Compares the window's whole display list with a stored expected file, the back button, title and
// Done item included.
TEST_F(NavigationTest, TheBarDrawsUnderTheStatusBarWithBackButtonTitleAndDoneItem) {
  auto next = std::make_shared<Screen>();
  next->setTitle("北京");
  next->navigationItem()->setRightBarButtonItem(UIBarButtonItem::initWithTitleStyleTargetAction(
      "切换城市", UIBarButtonItemStyleDone, next, &Screen::next));
  nav->pushViewControllerAnimated(next, true);
  // The background is set after the push so that the stored list includes the white fill of the
  // pushed screen.
  next->view()->setBackgroundColor(UIColor::whiteColor());
  EXPECT_TRUE(platform::testing::matchesExpectedFile(
      window->recordDisplayList().dump(), "platform/uikit/expected/draw/Navigation.txt"));
}

struct BackTitleCase {
  // nullopt stands for a screen below with no title at all.
  std::optional<std::string> titleBelow;
  std::string shown;
};

// Each case retitles home, pushes a fresh screen without animation, reads the back title and pops
// back. Three 17-point characters take 51 points and fit, while four take 68 and fall back to
// "返回", as does a missing title.
TEST_F(NavigationTest, TheBackButtonShowsTheTitleBelowOrReturnWhenThatDoesNotFit) {
  // Beside its chevron the button has room for three 17-point CJK characters
  // (the headless estimate gives each one em).
  const BackTitleCase cases[] = {
      {"首页", "首页"}, {"第三方", "第三方"},       {"天气查询", "返回"},
      {"Home", "Home"}, {"Weather report", "返回"}, {std::nullopt, "返回"},
  };
  for (const auto& c : cases) {
    home->setTitle(c.titleBelow);
    nav->pushViewControllerAnimated(std::make_shared<Screen>(), false);
    window->layoutIfNeeded();
    const auto& back = *nav->navigationBar()->backButton();
    // value_or labels the failing case, even the one with no title.
    EXPECT_EQ(back.titleForState(UIControlStateNormal), c.shown) << c.titleBelow.value_or("none");
    // Popping without animation leaves home on top with no slide running for the next case.
    nav->popViewControllerAnimated(false);
  }
}

// With a left item, the back button is hidden, the Plain style gives a non-bold title, and a tap
// runs the item's action rather than popping.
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

// In a window that animates, as the front end's does.
class NavigationSlideTest : public NavigationTest {
 protected:
  // The layout pass after enabling animations gives home's view its frame before any slide starts.
  void SetUp() override {
    NavigationTest::SetUp();
    window->setAnimationsEnabled(true);
    window->layoutIfNeeded();
  }
  // Where a screen's view lies across the window, after a layout pass.
  double xOf(UIViewController& screen) {
    // Laying out first makes the frame reflect how far the current slide has advanced.
    window->layoutIfNeeded();
    return screen.view()->frameInWindow().origin.x;
  }
};

// As the push slides in, the new screen runs from x 375 to 0 as 375·(1−p) and the screen below
// moves left as −0.3·375·p. For example, p = 0.8 puts the new screen at 75 and home at −90.
TEST_F(NavigationSlideTest, APushSlidesTheNewScreenInAsTheClockRuns) {
  auto next = std::make_shared<Screen>();
  next->view()->setBackgroundColor(UIColor::redColor());
  nav->pushViewControllerAnimated(next, true);
  EXPECT_TRUE(window->hasRunningAnimations());
  EXPECT_EQ(xOf(*next), 375) << "it starts beside the window";
  EXPECT_EQ(xOf(*home), 0);
  EXPECT_EQ(home->view()->superview(), nav->view()) << "the screen below stays while it slides";

  // advanceAnimations reports whether anything is still running after the step: true at half time
  // here, false once the full duration has passed.
  EXPECT_TRUE(window->advanceAnimations(UINavigationController::kSlideDuration / 2));
  ASSERT_TRUE(nav->slideProgress());
  const double p = *nav->slideProgress();
  // The eased progress is already past half way at half the duration.
  EXPECT_GT(p, 0.5) << "eased: the first half covers most of the way";
  EXPECT_DOUBLE_EQ(xOf(*next), 375 * (1 - p));
  EXPECT_DOUBLE_EQ(xOf(*home), -0.3 * 375 * p);
  // The display list carries the slide: the new screen's background lies
  // part way across.
  const std::string painted = window->recordDisplayList().dump();
  // The expected fill is built with the same formatNumber used for the dump, so the x value
  // matches its text form.
  EXPECT_NE(
      painted.find("fill (" + platform::formatNumber(375 * (1 - p)) + ",0 375x667) rgba(1,0,0,1)"),
      std::string::npos)
      << painted;
  EXPECT_FALSE(window->tapAtPoint(centreOf(*nav->navigationBar()->backButton())))
      << "no touches while it slides";

  // Advancing a whole duration more ends the slide, clears slideProgress, and only then removes
  // the screen below from the tree.
  EXPECT_FALSE(window->advanceAnimations(UINavigationController::kSlideDuration));
  EXPECT_FALSE(nav->slideProgress());
  EXPECT_EQ(xOf(*next), 0);
  EXPECT_EQ(home->view()->superview(), nullptr);
  EXPECT_TRUE(window->tapAtPoint(centreOf(*nav->navigationBar()->backButton())));
}

// The stack releases the popped screen at once; only the view the test holds keeps sliding out to
// the right while home slides back from a negative x.
TEST_F(NavigationSlideTest, APopSlidesTheTopScreenOutToTheRight) {
  auto next = std::make_shared<Screen>();
  nav->pushViewControllerAnimated(next, false);
  EXPECT_FALSE(window->hasRunningAnimations()) << "a push without animation is at once";
  std::weak_ptr<Screen> weak = next;
  auto leaving = next->view();
  next.reset();
  nav->popViewControllerAnimated(true);
  EXPECT_TRUE(weak.expired()) << "the stack lets the screen go; only its view slides";
  window->advanceAnimations(UINavigationController::kSlideDuration / 2);
  window->layoutIfNeeded();
  // Because of the easing, the leaving view is already past half of 375 at half time.
  EXPECT_GT(leaving->frameInWindow().origin.x, 187.5);
  EXPECT_LT(xOf(*home), 0);
  // The test expects one second to be enough to finish the slide and take the leaving view out of
  // the tree.
  window->advanceAnimations(1);
  EXPECT_EQ(leaving->superview(), nullptr);
  EXPECT_EQ(xOf(*home), 0);
}

// A new push or pop first finishes the running slide. The second push ends the first slide at
// once, and popToRoot then runs a single slide from the top screen to the root, taking the middle
// screen out of the tree right away.
TEST_F(NavigationSlideTest, TheNextPushOrPopEndsARunningSlideAtOnce) {
  auto second = std::make_shared<Screen>();
  auto third = std::make_shared<Screen>();
  nav->pushViewControllerAnimated(second, true);
  window->advanceAnimations(0.05);
  nav->pushViewControllerAnimated(third, true);
  EXPECT_EQ(home->view()->superview(), nullptr) << "the first slide is over";
  EXPECT_EQ(xOf(*second), 0);
  nav->popToRootViewControllerAnimated(true);
  EXPECT_EQ(second->view()->superview(), nullptr) << "one slide, from the top to the root";
  EXPECT_EQ(third->view()->superview(), nav->view());
  // Steps at 1/60 second until nothing is running, whatever the slide's duration.
  while (window->advanceAnimations(1.0 / 60)) {
  }
  // Only home's view and the bar are left under the navigation view; the slid-out view is gone.
  EXPECT_EQ(nav->view()->subviews().size(), 2u) << "the root screen and the bar";
  EXPECT_EQ(xOf(*home), 0);
}

// Uses the base fixture, whose window has animations off, so the animated flag changes nothing.
TEST_F(NavigationTest, WithoutAnimationsAnAnimatedPushIsAtOnce) {
  auto next = std::make_shared<Screen>();
  nav->pushViewControllerAnimated(next, true);
  EXPECT_FALSE(window->hasRunningAnimations());
  EXPECT_FALSE(nav->slideProgress());
  EXPECT_EQ(home->view()->superview(), nullptr);
}

// home is already the root, so the push leaves the stack at one controller.
TEST_F(NavigationTest, AScreenAlreadyInAStackIsNotPushedAgain) {
  nav->pushViewControllerAnimated(home, true);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
