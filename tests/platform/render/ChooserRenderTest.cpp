// The city chooser as a person sees it: rendered offscreen after a layout
// pass, with the fonts and painter of the desktop window.
#include <gtest/gtest.h>

#include <QDir>

#include "ChooserScreen.h"
#include "ImageProbe.h"
#include "platform/render/DesktopSession.h"
#include "platform/render/RenderToImage.h"

namespace {

const QColor kWhite(255, 255, 255);

class ChooserRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image = platform::render::renderWindowToImage(*screen.window, *session.fonts(), 2);
    // Kept in the build tree for a person to look at.
    const QString path = QStringLiteral(RENDER_TEST_OUTPUT_DIR "/chooser.png");
    QDir().mkpath(QStringLiteral(RENDER_TEST_OUTPUT_DIR));
    image.save(path);
  }

  platform::render::DesktopSession session;
  ChooserScreen screen;
  QImage image;
};

TEST_F(ChooserRenderTest, ImageIsThePhoneScreenAtTwicePointResolution) {
  EXPECT_EQ(image.width(), 750);
  EXPECT_EQ(image.height(), 1334);
}

TEST_F(ChooserRenderTest, SearchBarShowsItsTintAroundTheField) {
  const QColor tint = toQColor(UIColor(0.922, 0.922, 0.945, 1));
  for (const auto& [x, y] : {std::pair{2.0, 65.0}, {372.0, 84.0}, {187.0, 102.5}, {3.0, 100.0}}) {
    EXPECT_TRUE(sameColor(colorAtPoint(image, x, y), tint))
        << x << "," << y << ": " << colorAtPoint(image, x, y).name().toStdString();
  }
  // The white field inside it, with the placeholder "搜索" written at its left.
  const CGRect field = screen.chooser->searchBar()->searchField()->frameInWindow();
  EXPECT_TRUE(sameColor(colorAtPoint(image, CGRectGetMidX(field), CGRectGetMidY(field)), kWhite));
  EXPECT_GT(
      inkPixels(image, CGRectMake(field.origin.x + 4, field.origin.y + 3, 60, 22), kWhite, 30), 50);
  EXPECT_EQ(inkPixels(image, CGRectMake(field.origin.x + 80, field.origin.y + 3, 200, 22), kWhite),
            0);
}

TEST_F(ChooserRenderTest, BandFillsItsThirtyThreePointsUnderTheSearchBar) {
  const QColor band = toQColor(UIColor(0.922, 0.918, 0.957, 1));
  for (const double y : {104.25, 110.0, 120.0, 136.75}) {
    for (const double x : {100.0, 374.5}) {
      EXPECT_TRUE(sameColor(colorAtPoint(image, x, y), band))
          << x << "," << y << ": " << colorAtPoint(image, x, y).name().toStdString();
    }
  }
  // Above it the search bar, below it the located-city line.
  EXPECT_FALSE(sameColor(colorAtPoint(image, 200, 103.75), band));
  EXPECT_TRUE(sameColor(colorAtPoint(image, 200, 137.25), toQColor(UIColor(0.996, 1, 1, 1))));
  // The caption "城市定位" sits 9 points in, ink only where the text is.
  EXPECT_GT(inkPixels(image, CGRectMake(9, 104, 60, 33), band), 50);
  EXPECT_EQ(inkPixels(image, CGRectMake(0, 104, 8.5, 33), band), 0);
  EXPECT_EQ(inkPixels(image, CGRectMake(120, 104, 230, 33), band), 0);
}

TEST_F(ChooserRenderTest, FirstRowShowsItsCityName) {
  const auto table = screen.chooser->myTabeleView();
  const CGRect row =
      table->convertRectToView(table->rectForRowAtIndexPath(NSIndexPath{0, 0}), nullptr);
  ASSERT_GE(row.origin.y, 181);
  ASSERT_LE(CGRectGetMaxY(row), 618);
  // "阿坝" at the left of the row, nothing near its right but the index.
  EXPECT_GT(inkPixels(image, CGRectMake(10, row.origin.y, 60, row.size.height), kWhite), 100);
  EXPECT_EQ(inkPixels(image, CGRectMake(150, row.origin.y + 2, 150, row.size.height - 4), kWhite),
            0);
}

TEST_F(ChooserRenderTest, SectionIndexRunsDownTheRightEdge) {
  const auto table = screen.chooser->myTabeleView()->frameInWindow();
  const CGRect strip = CGRectMake(361, table.origin.y, 14, table.size.height);
  EXPECT_GT(inkPixels(image, strip, kWhite), 40);
  // Four initials, one above the other around the table's middle.
  const double middle = CGRectGetMidY(table);
  EXPECT_GT(inkPixels(image, CGRectMake(361, middle - 40, 14, 40), kWhite), 10);
  EXPECT_GT(inkPixels(image, CGRectMake(361, middle, 14, 40), kWhite), 10);
}

TEST_F(ChooserRenderTest, NavigationBarShowsTheTitleAndTheWayBack) {
  EXPECT_GT(inkPixels(image, CGRectMake(140, 20, 95, 44), colorAtPoint(image, 120, 42)), 50);
  EXPECT_GT(inkPixels(image, CGRectMake(0, 20, 80, 44), colorAtPoint(image, 120, 42)), 20);
}

}  // namespace
