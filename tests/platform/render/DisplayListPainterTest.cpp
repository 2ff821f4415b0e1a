/*
 * Tests the painter that renders a recorded DisplayList into an image of a 50 by 50 point canvas
 * with a white background. In each table row, a function records commands and a list of point
 * probes gives the expected colours. The same list is rendered at scales 1 and 2, and every probe
 * is compared within a tolerance of 2. Further tests check text alignment, cutting of one
 * over-long line, wrapping, and that Chinese characters get distinct glyphs.
 */
#include "platform/render/DisplayListPainter.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ImageProbe.h"
#include "platform/render/DesktopSession.h"
#include "platform/render/RenderToImage.h"

using platform::DisplayList;
using platform::DrawText;
using platform::TextAlignment;

namespace {

const UIColor kRed = UIColor::redColor();
const UIColor kBlue = UIColor::blueColor();
const QColor kWhite(255, 255, 255);

struct Probe {
  double x;
  double y;
  QColor expected;
};

struct Case {
  const char* name;
  std::function<void(DisplayList&)> record;
  std::vector<Probe> probes;
};

// Probes sit just inside or just outside edges. For example, the 20-point fill starting at 10 ends
// at 30, so 30.5 must stay white. The fractional colour 0.922, 0.918, 0.957 times 255 gives 235.1,
// 234.1, 244.0, which are expected as 235, 234, 244.
const Case kCases[] = {
    {"FillAtItsRectOnly",
     [](DisplayList& l) { l.fillRect(CGRectMake(10, 10, 20, 20), kRed); },
     {{15, 15, QColor(255, 0, 0)},
      {10, 10, QColor(255, 0, 0)},
      {30.5, 15, kWhite},
      {5, 5, kWhite}}},
    {"FractionalComponentsKeptToTheByte",
     [](DisplayList& l) { l.fillRect(CGRectMake(0, 0, 50, 50), UIColor(0.922, 0.918, 0.957, 1)); },
     {{25, 25, QColor(235, 234, 244)}}},
    {"ClearFillPaintsNothing",
     [](DisplayList& l) { l.fillRect(CGRectMake(0, 0, 50, 50), UIColor::clearColor()); },
     {{25, 25, kWhite}}},
    {"LaterCommandsPaintOver",
     [](DisplayList& l) {
       // The second fill covers the left half, so x 10 turns blue and x 40 stays red.
       l.fillRect(CGRectMake(0, 0, 50, 50), kRed);
       l.fillRect(CGRectMake(0, 0, 25, 50), kBlue);
     },
     {{10, 10, QColor(0, 0, 255)}, {40, 10, QColor(255, 0, 0)}}},
    {"ClipLimitsUntilPopped",
     [](DisplayList& l) {
       // The clip limits the 50-point fill to 20 by 20. After the pop, the blue strip at y 40
       // paints without a clip.
       l.pushClip(CGRectMake(0, 0, 20, 20));
       l.fillRect(CGRectMake(0, 0, 50, 50), kRed);
       l.popClip();
       l.fillRect(CGRectMake(0, 40, 50, 10), kBlue);
     },
     {{10, 10, QColor(255, 0, 0)}, {30, 10, kWhite}, {45, 45, QColor(0, 0, 255)}}},
    {"NestedClipsIntersect",
     [](DisplayList& l) {
       // Only the overlap of the two clips, from 20 to 30 on each axis, turns red.
       l.pushClip(CGRectMake(0, 0, 30, 30));
       l.pushClip(CGRectMake(20, 20, 30, 30));
       l.fillRect(CGRectMake(0, 0, 50, 50), kRed);
       l.popClip();
       l.popClip();
     },
     {{25, 25, QColor(255, 0, 0)}, {10, 10, kWhite}, {40, 40, kWhite}}},
    {"OpacityMultipliesAndIsRestored",
     [](DisplayList& l) {
       // Two pushes give 0.25 opacity, so black over white leaves about 191. After one pop, 0.5
       // gives about 127, and after the second pop the fill is full black.
       l.pushOpacity(0.5);
       l.pushOpacity(0.5);
       l.fillRect(CGRectMake(0, 0, 20, 20), UIColor::blackColor());
       l.popOpacity();
       l.fillRect(CGRectMake(20, 0, 20, 20), UIColor::blackColor());
       l.popOpacity();
       l.fillRect(CGRectMake(40, 0, 10, 20), UIColor::blackColor());
     },
     {{10, 10, QColor(191, 191, 191)}, {30, 10, QColor(127, 127, 127)}, {45, 10, QColor(0, 0, 0)}}},
    {"UnmatchedPopsChangeNothing",
     [](DisplayList& l) {
       // Pops with nothing pushed must leave the clip and the opacity as they were.
       l.popClip();
       l.popOpacity();
       l.fillRect(CGRectMake(0, 0, 50, 50), kRed);
     },
     {{25, 25, QColor(255, 0, 0)}}},
    {"RoundedCornersStayUnpainted",
     [](DisplayList& l) { l.fillRect(CGRectMake(0, 0, 50, 50), kRed, 10); },
     {{0.5, 0.5, kWhite}, {25, 25, QColor(255, 0, 0)}, {25, 0.5, QColor(255, 0, 0)}}},
    {"LineAlongItsPath",
     [](DisplayList& l) {
       // A 2-point line along y 25 colours y 25 but not y 20.
       l.strokeLine(CGPoint{0, 25}, CGPoint{50, 25}, kBlue, 2);
     },
     {{10, 25, QColor(0, 0, 255)}, {10, 20, kWhite}}},
    {"UnknownImagePaintsNothing",
     [](DisplayList& l) { l.drawImage(CGRectMake(0, 0, 50, 50), "no-such-image"); },
     {{25, 25, kWhite}}},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const Case& row, std::ostream* out) {
  *out << row.name;
}

class DisplayListPainterTest : public ::testing::Test {
 protected:
  // Scale is pixels per point, while the canvas stays 50 by 50 points.
  QImage render(const DisplayList& list, double scale = 2) {
    return platform::render::renderToImage(list, CGSize{50, 50}, *session.fonts(), scale);
  }
  // Builds a single-command list that draws black 12-point system text. The lines argument sets
  // numberOfLines, and the wrap test passes 0.
  static DisplayList textList(std::string text, TextAlignment alignment, CGRect rect,
                              long lines = 1) {
    DisplayList list;
    DrawText command;
    command.rect = rect;
    command.text = std::move(text);
    command.color = UIColor::blackColor();
    command.alignment = alignment;
    command.numberOfLines = lines;
    command.font = UIFont::systemFontOfSize(12);
    list.drawText(command);
    return list;
  }

  platform::render::DesktopSession session;
};

class DisplayListPainterCaseTest : public DisplayListPainterTest,
                                   public ::testing::WithParamInterface<Case> {};

TEST_P(DisplayListPainterCaseTest, PaintsWhatTheListSays) {
  DisplayList list;
  GetParam().record(list);
  // Each list is checked at both scales, and a failure message names the scale.
  for (const double scale : {1.0, 2.0}) {
    const auto image = render(list, scale);
    for (const auto& probe : GetParam().probes) {
      EXPECT_TRUE(sameColor(colorAtPoint(image, probe.x, probe.y), probe.expected, 2))
          << "scale " << scale << " at " << probe.x << "," << probe.y << ": "
          << colorAtPoint(image, probe.x, probe.y).name().toStdString() << " instead of "
          << probe.expected.name().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DisplayListPainterCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DisplayListPainterTest, TextStaysInsideItsRectOnTheAlignedSide) {
  const CGRect rect = CGRectMake(0, 10, 50, 20);
  const auto left = render(textList("北京", TextAlignment::Left, rect));
  const auto right = render(textList("北京", TextAlignment::Right, rect));
  // Left-aligned text inks the left half of the 50-point rect and nothing from x 30 on;
  // right-aligned text does the reverse.
  EXPECT_GT(inkPixels(left, CGRectMake(0, 10, 25, 20), kWhite), 20);
  EXPECT_EQ(inkPixels(left, CGRectMake(30, 0, 20, 50), kWhite), 0);
  EXPECT_EQ(inkPixels(right, CGRectMake(0, 0, 20, 50), kWhite), 0);
  EXPECT_GT(inkPixels(right, CGRectMake(25, 10, 25, 20), kWhite), 20);
  // Vertically centred: nothing above or below the rect.
  EXPECT_EQ(inkPixels(left, CGRectMake(0, 0, 50, 10), kWhite), 0);
  EXPECT_EQ(inkPixels(left, CGRectMake(0, 30, 50, 20), kWhite), 0);
}

TEST_F(DisplayListPainterTest, OneLineTooLongIsCutShortNotSpilled) {
  const auto image = render(
      textList("这是一个很长很长很长的城市名字", TextAlignment::Left, CGRectMake(0, 0, 30, 20)));
  // Ink stays inside the 30-point rect and none appears from x 31, so the overflow is cut rather
  // than drawn past the edge.
  EXPECT_GT(inkPixels(image, CGRectMake(0, 0, 30, 20), kWhite), 20);
  EXPECT_EQ(inkPixels(image, CGRectMake(31, 0, 19, 50), kWhite), 0);
}

TEST_F(DisplayListPainterTest, WrappedTextTakesSeveralLines) {
  // Zero lines allows wrapping, so ink both in the top 20 points and from y 30 down shows a second
  // line.
  const auto image = render(
      textList("北京 上海 广州 深圳 成都", TextAlignment::Left, CGRectMake(0, 0, 50, 50), 0));
  EXPECT_GT(inkPixels(image, CGRectMake(0, 0, 50, 20), kWhite), 20);
  EXPECT_GT(inkPixels(image, CGRectMake(0, 30, 50, 20), kWhite), 20);
}

TEST_F(DisplayListPainterTest, ChineseCharactersHaveTheirOwnGlyphs) {
  // A missing font shows every character as the same empty box.
  const CGRect rect = CGRectMake(0, 0, 50, 50);
  const auto one = render(textList("城", TextAlignment::Center, rect));
  const auto other = render(textList("市", TextAlignment::Center, rect));
  EXPECT_GT(inkPixels(one, rect, kWhite), 10);
  // Different images for the two characters rule out both being drawn as the same missing-glyph
  // box.
  EXPECT_NE(one, other);
}

}  // namespace
