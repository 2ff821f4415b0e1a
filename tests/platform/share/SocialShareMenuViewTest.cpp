/*
 * Tests for the share panel shown by SocialUIManager over the key window. The fixture registers
 * three platforms and makes a 375×667 window key before each test. Its `show` helper opens a panel
 * whose selection block appends each panel and platform number to `choices`. `tap` lays the window
 * out and taps the centre of a view, so taps land where the view is actually drawn. Together they
 * check tile layout, what a tile, cancel or the dimmed area does, and how long the selection block
 * is held.
 */
#include "platform/share/SocialShareMenuView.h"

#include <gtest/gtest.h>

#include "ScopedSocialManager.h"
#include "platform/foundation/NSLog.h"
#include "platform/share/SocialPlatformType.h"
#include "platform/share/SocialUIManager.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"

namespace {

struct Choice {
  std::shared_ptr<UIView> panel;
  std::int64_t platformType = -1;
};

class SocialShareMenuViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto number :
         {SocialPlatformType_WechatSession, SocialPlatformType_QQ, SocialPlatformType_Sina}) {
      // Only the three base platforms are registered; the derived ones appear on the panel through
      // them.
      scope.manager()->setPlatformAppKeyAppSecretRedirectURL(number, "k", std::nullopt, "u");
    }
    window->makeKeyAndVisible();
  }

  // The block captures `this` so choices are recorded in the fixture; it must not be called after
  // the fixture is gone.
  std::shared_ptr<SocialShareMenuView> show() {
    return SocialUIManager::showShareMenuViewInWindowWithPlatformSelectionBlock(
        [this](const std::shared_ptr<UIView>& panel, std::int64_t platformType) {
          choices.push_back({panel, platformType});
        });
  }

  bool tap(const std::shared_ptr<UIView>& view) {
    // Frames are only settled by a layout pass, so frameInWindow would be stale without this call.
    window->layoutIfNeeded();
    const CGRect r = view->frameInWindow();
    return window->tapAtPoint(CGPoint{CGRectGetMidX(r), CGRectGetMidY(r)});
  }

  platform::ScopedSocialManager scope;
  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
  std::vector<Choice> choices;
};

TEST_F(SocialShareMenuViewTest, ThePanelLiesOverTheWindowWithATileForEveryPlatform) {
  const auto panel = show();
  ASSERT_TRUE(panel);
  EXPECT_EQ(window->subviews().back(), panel);
  window->layoutIfNeeded();
  // The panel covers the whole window, which is why a tap outside its tiles still lands on the
  // panel's dimmed part.
  EXPECT_EQ(panel->frame(), window->bounds());
  EXPECT_EQ(panel->platforms(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 0}));

  std::vector<CGRect> tiles;
  for (const auto number : panel->platforms()) {
    const auto tile = panel->tileForPlatform(number);
    ASSERT_TRUE(tile) << number;
    const CGRect frame = tile->frameInWindow();
    EXPECT_TRUE(CGRectContainsRect(window->bounds(), frame)) << number;
    // Every tile is checked against all earlier ones, so any two tiles that overlap fail.
    for (const auto& other : tiles) {
      EXPECT_FALSE(CGRectIntersectsRect(frame, other)) << number;
    }
    tiles.push_back(frame);
  }
  // The last tile ends above the cancel button, and the button sits flush with the window's bottom
  // at 667.
  EXPECT_LT(CGRectGetMaxY(tiles.back()), panel->cancelButton()->frameInWindow().origin.y);
  EXPECT_EQ(CGRectGetMaxY(panel->cancelButton()->frameInWindow()), 667);
  EXPECT_EQ(panel->tileForPlatform(6), nullptr);
}

TEST_F(SocialShareMenuViewTest, ATileClosesThePanelThenHandsOverThePanelAndTheNumber) {
  const auto panel = show();
  // Qzone has no registration of its own but still gets a tile through QQ's.
  ASSERT_TRUE(tap(panel->tileForPlatform(SocialPlatformType_Qzone)));
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].platformType, SocialPlatformType_Qzone);
  EXPECT_EQ(choices[0].panel, panel);
  // The panel is already off the window when the block sees it, so the receiver gets a closed
  // panel.
  EXPECT_EQ(panel->superview(), nullptr);
  panel->selectPlatform(SocialPlatformType_QQ);
  EXPECT_EQ(choices.size(), 1u) << "a closed panel chooses nothing";
}

TEST_F(SocialShareMenuViewTest, CancelOrATapOnTheDimmedPartClosesWithoutAChoice) {
  ASSERT_TRUE(tap(show()->cancelButton()));
  EXPECT_EQ(window->subviews().size(), 0u);
  show();
  // (187, 100) is the horizontal centre near the top, above the tiles, on the dimmed area.
  ASSERT_TRUE(window->tapAtPoint(CGPoint{187, 100}));
  EXPECT_EQ(window->subviews().size(), 0u);
  EXPECT_TRUE(choices.empty());
}

TEST_F(SocialShareMenuViewTest, APanelHoldsItsCallbackUntilItCloses) {
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  auto panel = SocialUIManager::showShareMenuViewInWindowWithPlatformSelectionBlock(
      [held](const std::shared_ptr<UIView>&, std::int64_t) {});
  held.reset();
  EXPECT_FALSE(watch.expired());
  show();
  // Showing a second panel closes the first, which releases its block and with it the last owner
  // of `held`.
  EXPECT_TRUE(watch.expired()) << "a second panel closes the first";
  EXPECT_EQ(panel->superview(), nullptr);
  EXPECT_EQ(window->subviews().size(), 1u);
}

TEST(SocialUIManagerTest, WithoutAKeyWindowThereIsNoPanel) {
  platform::ScopedLogCapture log;
  {
    // The window is destroyed at the end of this block, so when the panel is asked for there is no
    // key window. The request returns nullptr and writes exactly one log line.
    auto gone = std::make_shared<UIWindow>();
    gone->makeKeyAndVisible();
  }
  EXPECT_EQ(SocialUIManager::showShareMenuViewInWindowWithPlatformSelectionBlock(nullptr), nullptr);
  EXPECT_EQ(log.messages().size(), 1u);
}

}  // namespace
