/*
 * Tests for DisplayList and for how views record themselves into it. Each command dumps as one
 * text line. The recorded subtree is checked against literal dumps or stored expected files. The
 * tests show hidden views, alpha, clipping, scroll offsets, window coordinates, labels, buttons,
 * image views and text fields. `box` builds a filled view and `recorded` records one view's
 * subtree and returns the dump. TextFieldDrawingTest puts fields in a window, because focusing a
 * field needs one.
 */
#include "platform/uikit/DisplayList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ExpectedFile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"

namespace {

// A nullopt colour gives a view with no background, which records no fill command.
std::shared_ptr<UIView> box(double x, double y, double w, double h,
                            std::optional<UIColor> color = UIColor::whiteColor()) {
  auto view = std::make_shared<UIView>(CGRectMake(x, y, w, h));
  view->setBackgroundColor(color);
  return view;
}

std::string recorded(const UIView& view) {
  platform::DisplayList list;
  view.recordSubtree(list);
  return list.dump();
}

TEST(DisplayListTest, EachCommandDumpsAsOneLine) {
  platform::DisplayList list;
  // Values print as given, such as 20.5, 0.969 and radius 13, so the dump shows whether any value
  // was rounded.
  list.fillRect(CGRectMake(0, 20.5, 375, 44), UIColor(0.969, 0.969, 0.969, 1), 13);
  list.strokeLine({15, 59.75}, {375, 59.75}, UIColor(0.784, 0.78, 0.8, 1), 0.5);
  // Text carries frame, string, font, colour, alignment and line count; a bold 17 pt font dumps as
  // "17b".
  list.drawText({CGRectMake(88, 20, 199, 44), "选择城市", UIFont::boldSystemFontOfSize(17),
                 UIColor::blackColor(), platform::TextAlignment::Center, 1});
  list.drawImage(CGRectMake(0, 0, 10, 10), "icon");
  list.pushClip(CGRectMake(0, 181, 375, 437));
  list.pushOpacity(0.5);
  list.popOpacity();
  list.popClip();
  EXPECT_EQ(list.dump(),
            "fill (0,20.5 375x44) rgba(0.969,0.969,0.969,1) radius=13\n"
            "line (15,59.75)-(375,59.75) rgba(0.784,0.78,0.8,1) width=0.5\n"
            "text (88,20 199x44) \"选择城市\" font=17b rgba(0,0,0,1) center lines=1\n"
            "image (0,0 10x10) icon\n"
            "clip (0,181 375x437)\n"
            "opacity 0.5\n"
            "unopacity\n"
            "unclip\n");
}

TEST(DisplayListTest, HiddenViewsAreSkippedAndAlphaAndClippingWrapTheirSubtrees) {
  auto root = box(0, 0, 100, 100);
  auto faded = box(10, 10, 50, 50, UIColor::redColor());
  faded->setAlpha(0.5);
  auto clipping = box(0, 60, 100, 20, UIColor::blueColor());
  clipping->setClipsToBounds(true);
  auto hidden = box(0, 0, 5, 5, UIColor::greenColor());
  hidden->setHidden(true);
  hidden->addSubview(box(1, 1, 1, 1));
  root->addSubview(faded);
  root->addSubview(clipping);
  root->addSubview(hidden);
  faded->addSubview(box(5, 5, 10, 10, UIColor::blackColor()));
  clipping->addSubview(box(90, 0, 30, 20, UIColor::blackColor()));
  root->addSubview(box(0, 0, 10, 10, UIColor::clearColor()));  // paints nothing

  // The hidden view is skipped together with its child. Alpha wraps the faded view's own fill and
  // its subtree in opacity/unopacity. The clipping view's own fill is recorded before its clip,
  // and only its children are clipped. Children are placed in root coordinates: (5,5) inside
  // (10,10) becomes (15,15), and (90,0) inside (0,60) becomes (90,60). The clear view records
  // nothing.
  EXPECT_EQ(recorded(*root),
            "fill (0,0 100x100) rgba(1,1,1,1)\n"
            "opacity 0.5\n"
            "fill (10,10 50x50) rgba(1,0,0,1)\n"
            "fill (15,15 10x10) rgba(0,0,0,1)\n"
            "unopacity\n"
            "fill (0,60 100x20) rgba(0,0,1,1)\n"
            "clip (0,60 100x20)\n"
            "fill (90,60 30x20) rgba(0,0,0,1)\n"
            "unclip\n");
}

TEST(DisplayListTest, AScrollOffsetMovesTheContentAndWhatLiesOutOfTheClipIsNotDrawn) {
  auto root = box(0, 0, 100, 300, std::nullopt);
  auto scroller = box(0, 100, 100, 100, std::nullopt);
  scroller->setClipsToBounds(true);
  scroller->setBoundsOrigin(CGPoint{0, 50});
  root->addSubview(scroller);
  scroller->addSubview(box(0, 0, 100, 40, UIColor::redColor()));     // above the clip
  scroller->addSubview(box(0, 60, 100, 40, UIColor::greenColor()));  // in sight at 110
  // Children move by the scroll offset: 100 + 60 − 50 = 110. The red box would sit at 50–90,
  // wholly above the clip's 100–200, so it is dropped.
  EXPECT_EQ(recorded(*root),
            "clip (0,100 100x100)\n"
            "fill (0,110 100x40) rgba(0,1,0,1)\n"
            "unclip\n");
}

TEST(DisplayListTest, ASubtreeIsRecordedWhereItLiesInTheWindow) {
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
  auto screen = box(0, 0, 375, 667);
  auto band = box(10, 100, 200, 40, UIColor::blueColor());
  window->addSubview(screen);
  screen->addSubview(band);
  screen->setFrame(CGRectMake(0, 0, 375, 667));
  // The band alone is still recorded at its window position (10, 100), not at its own origin.
  EXPECT_EQ(recorded(*band), "fill (10,100 200x40) rgba(0,0,1,1)\n");
  EXPECT_EQ(window->recordDisplayList().dump(),
            "fill (0,0 375x667) rgba(1,1,1,1)\nfill (10,100 200x40) rgba(0,0,1,1)\n");
}

std::shared_ptr<UILabel> label(CGRect frame, std::string text) {
  auto l = std::make_shared<UILabel>(frame);
  l->setText(std::move(text));
  return l;
}

TEST(DisplayListTest, LabelsDrawTheirLinesInFontColourAndAlignment) {
  auto root = box(0, 0, 375, 400);
  auto plain = label(CGRectMake(9, 10, 375, 44), "城市定位");
  plain->setFont(UIFont::systemFontOfSize(12));
  plain->setTextColor(UIColor(0.408, 0.408, 0.439, 1));
  auto centred = label(CGRectMake(0, 60, 375, 30), "选择城市");
  centred->setTextAlignment(NSTextAlignmentCenter);
  centred->setFont(UIFont::boldSystemFontOfSize(17));
  centred->setBackgroundColor(UIColor(0.996, 1, 1, 1));
  auto right = label(CGRectMake(0, 100, 100, 30), "25℃");
  right->setTextAlignment(NSTextAlignmentRight);
  auto cut = label(CGRectMake(0, 140, 80, 30), "Hong Kong Island");
  auto wrapped = label(CGRectMake(0, 180, 100, 100), "北京市东城区东华门街道");
  wrapped->setNumberOfLines(0);
  auto twoLines = label(CGRectMake(0, 290, 60, 60), "aaaa bbbb cccc dddd");
  twoLines->setNumberOfLines(2);
  auto none = std::make_shared<UILabel>(CGRectMake(0, 360, 100, 30));
  for (const auto& l : {plain, centred, right, cut, wrapped, twoLines, none}) {
    root->addSubview(l);
  }
  EXPECT_TRUE(platform::testing::matchesExpectedFile(recorded(*root),
                                                     "platform/uikit/expected/draw/Label.txt"));
}

TEST(DisplayListTest, AWrappingLabelAsksForTheHeightOfTheLinesItDraws) {
  auto wrapped = label(CGRectMake(0, 0, 100, 0), "北京市东城区东华门街道");
  wrapped->setNumberOfLines(0);
  const auto size = wrapped->intrinsicContentSize(100);
  ASSERT_TRUE(size);
  wrapped->setFrame(CGRectMake(0, 0, 100, size->height));
  const auto lines = wrapped->linesForSize(wrapped->frame().size);
  // The intrinsic height for width 100 is exactly the drawn line count times the line height, and
  // no line ends in "…".
  EXPECT_EQ(size->height, static_cast<double>(lines.size()) * wrapped->font().lineHeight());
  EXPECT_EQ(lines.back().find("…"), std::string::npos) << "nothing cut off";
}

std::shared_ptr<UIButton> button(CGRect frame, std::string title) {
  auto b = std::make_shared<UIButton>(frame);
  b->setTitleForState(std::move(title), UIControlStateNormal);
  return b;
}

TEST(DisplayListTest, ButtonsDrawTheTitleInTheColourOfTheirState) {
  auto root = box(0, 0, 375, 300);
  auto normal = button(CGRectMake(0, 0, 100, 44), "查询");
  auto held = button(CGRectMake(0, 50, 100, 44), "查询");
  // touchBegan puts the button into its highlighted state, which is drawn with a different title
  // colour.
  held->touchBegan(CGPoint{});
  auto disabled = button(CGRectMake(0, 100, 100, 44), "确定");
  disabled->setEnabled(false);
  auto ownColours = button(CGRectMake(0, 150, 100, 44), "删除");
  ownColours->setTitleColorForState(UIColor::redColor(), UIControlStateNormal);
  ownColours->setTitleColorForState(UIColor::blackColor(), UIControlStateHighlighted);
  // The highlighted state gets its own title and colour, which replace the normal ones while the
  // touch is held.
  ownColours->setTitleForState("删除中", UIControlStateHighlighted);
  ownColours->touchBegan(CGPoint{});
  auto left = button(CGRectMake(0, 200, 100, 44), "Back to the start");
  left->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
  left->setContentEdgeInsets(UIEdgeInsetsMake(0, 18, 0, 0));
  left->setBackgroundColor(UIColor::lightGrayColor());
  for (const auto& b : {normal, held, disabled, ownColours, left}) {
    root->addSubview(b);
  }
  EXPECT_TRUE(platform::testing::matchesExpectedFile(recorded(*root),
                                                     "platform/uikit/expected/draw/Button.txt"));
}

TEST(DisplayListTest, ImageViewsDrawTheirNamedImageOverTheBackground) {
  auto image = std::make_shared<UIImageView>(CGRectMake(10, 10, 40, 40));
  // An image view with neither an image nor a background records an empty dump.
  EXPECT_EQ(recorded(*image), "") << "no image, no background: nothing";
  image->setImage("usericon");
  image->setBackgroundColor(UIColor::whiteColor());
  // The background fill comes before the image, so the image is drawn over it.
  EXPECT_EQ(recorded(*image), "fill (10,10 40x40) rgba(1,1,1,1)\nimage (10,10 40x40) usericon\n");
}

// Text fields of the account screens, in a window so that one can be focused.
class TextFieldDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window->addSubview(screen);
    // The screen is sized to the window's bounds, and each field added through `field` lies in
    // window coordinates.
    screen->setFrame(window->bounds());
  }
  std::shared_ptr<UITextField> field(double y, std::string text) {
    auto f = std::make_shared<UITextField>(CGRectMake(20, y, 200, 30));
    f->setText(std::move(text));
    screen->addSubview(f);
    return f;
  }

  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
  std::shared_ptr<UIView> screen = box(0, 0, 375, 667, std::nullopt);
};

TEST_F(TextFieldDrawingTest, FieldsDrawTextPlaceholderDotsCaretAndComposition) {
  auto placeholder = field(0, "");
  placeholder->setPlaceholder("用户名");
  placeholder->setBorderStyle(UITextBorderStyleRoundedRect);
  auto secure = field(40, "密码12");
  secure->setSecureTextEntry(true);
  secure->setBorderStyle(UITextBorderStyleLine);
  auto plain = field(80, "user@example.com");
  plain->setClearButtonMode(UITextFieldViewModeAlways);
  auto composing = field(120, "北");
  composing->setTintColor(UIColor::redColor());
  // becomeFirstResponder succeeds only because the field is in a window. Marked text is then drawn
  // as an ongoing composition after "北".
  ASSERT_TRUE(composing->becomeFirstResponder());
  composing->setMarkedText("jing");
  EXPECT_TRUE(platform::testing::matchesExpectedFile(recorded(*screen),
                                                     "platform/uikit/expected/draw/TextField.txt"));
}

TEST_F(TextFieldDrawingTest, WhileEditingTheEndOfALongTextStaysInSight) {
  // Sixty characters overflow the 200-point field, so drawing has to show either the start or the
  // end of the text.
  auto f = field(0, std::string(60, 'x'));
  const std::string before = recorded(*f);
  EXPECT_NE(before.find("text (20,0 "), std::string::npos) << "the start in sight:\n" << before;
  EXPECT_NE(before.find("clip (20,0 200x30)"), std::string::npos) << before;
  ASSERT_TRUE(f->becomeFirstResponder());
  const std::string editing = recorded(*f);
  // The caret lies against the right edge, the text's start to the left of the field.
  EXPECT_NE(editing.find("fill (218,"), std::string::npos) << editing;
  EXPECT_EQ(editing.find("text (20,0 "), std::string::npos) << editing;
}

}  // namespace
