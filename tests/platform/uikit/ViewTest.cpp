/*
 * Tests the rules of the view tree: re-adding and moving subviews, ownership between parent and
 * child, converting coordinates through a scrolled bounds origin, hit testing, first responders
 * kept per window, and the text dump of a tree with its number formatting. Views are built
 * directly with the view helper and given no window except where focus is tested, since focus
 * needs one.
 */
#include <gtest/gtest.h>

#include "ExpectedFile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewTreeDump.h"

namespace {

std::shared_ptr<UIView> view(double x, double y, double w, double h) {
  return std::make_shared<UIView>(CGRectMake(x, y, w, h));
}

TEST(UIViewTest, AddingAChildAgainMakesItTheLastAndMovingItLeavesTheOldParent) {
  auto root = view(0, 0, 100, 100);
  auto other = view(0, 0, 10, 10);
  auto a = view(0, 0, 1, 1);
  auto b = view(0, 0, 1, 1);
  root->addSubview(a);
  root->addSubview(b);
  // Adding a child a second time moves it to the end instead of adding it again: {a, b} becomes
  // {b, a}.
  root->addSubview(a);
  EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<UIView>>{b, a}));
  EXPECT_EQ(a->superview(), root);

  // Adding to another parent takes the view out of root first.
  other->addSubview(a);
  EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<UIView>>{b}));
  EXPECT_EQ(a->superview(), other);
  a->removeFromSuperview();
  EXPECT_TRUE(other->subviews().empty());
  EXPECT_EQ(a->superview(), nullptr);
}

TEST(UIViewTest, ParentOwnsChildrenAndChildKnowsParentWeakly) {
  std::weak_ptr<UIView> child;
  std::weak_ptr<UIView> parent;
  {
    auto root = view(0, 0, 10, 10);
    auto c = view(0, 0, 1, 1);
    root->addSubview(c);
    child = c;
    parent = root;
  }
  // Both expire, so the child's link back to root does not keep root alive.
  EXPECT_TRUE(parent.expired());
  EXPECT_TRUE(child.expired());
}

TEST(UIViewTest, FramesConvertToWindowCoordinatesThroughScrollOffsets) {
  auto root = view(0, 0, 375, 667);
  auto scroller = view(10, 100, 300, 200);
  auto inner = view(5, 50, 20, 20);
  root->addSubview(scroller);
  scroller->addSubview(inner);
  // The bounds origin acts as a scroll offset: inner at (5,50) inside scroller at (10,100),
  // scrolled by 30, lands at (10+5, 100+50-30) = (15,120).
  scroller->setBoundsOrigin(CGPoint{0, 30});

  EXPECT_EQ(inner->frameInWindow(), CGRectMake(15, 120, 20, 20));
  // The reverse conversion takes that window point back to inner's own origin.
  EXPECT_EQ(root->convertRectToView(CGRectMake(15, 120, 1, 1), inner.get()),
            CGRectMake(0, 0, 1, 1));
  EXPECT_EQ(inner->convertPointFromWindow(CGPoint{15, 120}), (CGPoint{0, 0}));
}

TEST(UIViewTest, HitTestSkipsHiddenAndNonInteractiveViewsAndPrefersTheTopmost) {
  auto root = view(0, 0, 100, 100);
  auto below = view(0, 0, 100, 100);
  auto above = view(0, 0, 50, 50);
  auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 20, 20));
  root->addSubview(below);
  root->addSubview(above);
  above->addSubview(label);

  // The point lies in label, but a label takes no touches, so the hit falls to its parent above
  // rather than to below.
  EXPECT_EQ(root->hitTest(CGPoint{10, 10}), above) << "a label takes no touches";
  // (60,60) is outside above's 50x50 frame, so below gets it.
  EXPECT_EQ(root->hitTest(CGPoint{60, 60}), below);
  above->setHidden(true);
  EXPECT_EQ(root->hitTest(CGPoint{10, 10}), below);
  // x=100 equals root's width, so frames are treated as half-open: the right edge is outside.
  EXPECT_EQ(root->hitTest(CGPoint{100, 10}), nullptr) << "the far edge lies outside";
}

TEST(UIViewTest, OneFirstResponderPerWindowAndRemovalResignsIt) {
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 100, 100));
  auto root = view(0, 0, 100, 100);
  window->addSubview(root);
  auto first = std::make_shared<UITextField>();
  auto second = std::make_shared<UITextField>();
  root->addSubview(first);
  root->addSubview(second);
  EXPECT_FALSE(root->becomeFirstResponder()) << "a plain view takes no keys";

  ASSERT_TRUE(first->becomeFirstResponder());
  // second taking focus resigns first, since a window keeps only one.
  ASSERT_TRUE(second->becomeFirstResponder());
  EXPECT_FALSE(first->isFirstResponder());
  EXPECT_EQ(window->firstResponder(), second);
  // Removing the focused view clears the window's first responder.
  second->removeFromSuperview();
  EXPECT_EQ(window->firstResponder(), nullptr);
  EXPECT_FALSE(second->isFirstResponder());
}

TEST(UIViewTest, EachWindowHasItsOwnFocusAndAViewOutsideAnyWindowHasNone) {
  auto one = std::make_shared<UIWindow>(CGRectMake(0, 0, 100, 100));
  auto two = std::make_shared<UIWindow>(CGRectMake(0, 0, 100, 100));
  auto a = std::make_shared<UITextField>();
  auto b = std::make_shared<UITextField>();
  one->addSubview(a);
  two->addSubview(b);
  ASSERT_TRUE(a->becomeFirstResponder());
  ASSERT_TRUE(b->becomeFirstResponder());
  EXPECT_TRUE(a->isFirstResponder()) << "focus in one window leaves the other's alone";
  EXPECT_EQ(one->firstResponder(), a);
  EXPECT_EQ(two->firstResponder(), b);

  auto loose = std::make_shared<UITextField>();
  // A field outside any window cannot become first responder.
  EXPECT_FALSE(loose->becomeFirstResponder());
  EXPECT_FALSE(loose->isFirstResponder());

  // Moved to the other window, the focused field stops being the first's.
  two->addSubview(a);
  // Moving a field to another window clears the old window's focus, and the field is not first
  // responder in the new one either.
  EXPECT_EQ(one->firstResponder(), nullptr);
  EXPECT_FALSE(a->isFirstResponder());
}

TEST(ViewTreeDumpTest, ShowsClassFrameTextAndColoursOfEveryView) {
  auto root = view(0, 0, 375, 667);
  root->setBackgroundColor(UIColor::whiteColor());
  auto label = std::make_shared<UILabel>(CGRectMake(9, 137.5, 375, 44));
  // The tree has quoted text, a label with no frame nested inside another label, and a hidden
  // button; the dump of all of them must match the expected file.
  label->setText("城市\"定位\"");
  label->setTextColor(UIColor(0.408, 0.408, 0.439, 1));
  label->setFont(UIFont::systemFontOfSize(12));
  auto empty = std::make_shared<UILabel>();
  auto button = std::make_shared<UIButton>(CGRectMake(0, 600, 100, 44));
  button->setTitleForState("确定", UIControlStateNormal);
  button->setHidden(true);
  root->addSubview(label);
  label->addSubview(empty);
  root->addSubview(button);

  EXPECT_TRUE(platform::testing::matchesExpectedFile(platform::dumpViewTree(*root),
                                                     "platform/uikit/expected/SmallTree.txt"));
}

TEST(ViewTreeDumpTest, NumbersKeepSixDecimalsWithoutTrailingZeros) {
  EXPECT_EQ(platform::formatNumber(0.922), "0.922");
  // 235/255 = 0.92156862…, which rounds to 0.921569 at six decimals and so stays distinct from
  // 0.922.
  EXPECT_EQ(platform::formatNumber(235.0 / 255), "0.921569") << "not mistaken for 0.922";
  EXPECT_EQ(platform::formatNumber(113.25), "113.25");
  // Rounds to zero at six decimals and prints with no minus sign.
  EXPECT_EQ(platform::formatNumber(-0.0000001), "0");
  // A whole number prints with no decimal point, just as 113.25 keeps no trailing zeros.
  EXPECT_EQ(platform::formatNumber(375), "375");
}

}  // namespace
