/*
 * Checks that a DesktopSession replaces the current text measurer with one backed by Qt font
 * metrics and restores the earlier estimate when the session ends. Under a session, it then tests
 * widths, line heights and the chosen font family.
 */
#include "platform/render/QtTextMeasurer.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include "platform/render/DesktopSession.h"

using platform::TextMeasurer;

namespace {

const UIFont kFont = UIFont::systemFontOfSize(17);

TEST(QtTextMeasurerTest, SessionInstallsRealMetricsAndPutsTheEstimateBack) {
  const double estimate = TextMeasurer::current().widthOfText(kFont, "Hello, 北京");
  {
    platform::render::DesktopSession session;
    auto& fonts = *session.fonts();
    // The width must equal Qt's horizontal advance for the session's font exactly.
    EXPECT_DOUBLE_EQ(TextMeasurer::current().widthOfText(kFont, "Hello, 北京"),
                     fonts.metrics(kFont).horizontalAdvance(QStringLiteral("Hello, 北京")));
  }
  EXPECT_DOUBLE_EQ(TextMeasurer::current().widthOfText(kFont, "Hello, 北京"), estimate);
}

class QtTextMeasurerSessionTest : public ::testing::Test {
 protected:
  platform::render::DesktopSession session;
  // Members initialise in declaration order, so this reference is taken after the session has
  // installed its measurer.
  const TextMeasurer& measurer = TextMeasurer::current();
};

TEST_F(QtTextMeasurerSessionTest, ChineseCharactersAreAboutOneEmWide) {
  const double width = measurer.widthOfText(kFont, "城市定位");
  // Four CJK characters at 17 points should measure about 68, give or take 2.
  EXPECT_NEAR(width, 4 * 17, 2);
  EXPECT_DOUBLE_EQ(measurer.widthOfText(kFont, ""), 0);
}

TEST_F(QtTextMeasurerSessionTest, WidthGrowsWithTextAndSize) {
  EXPECT_LT(measurer.widthOfText(kFont, "ab"), measurer.widthOfText(kFont, "abc"));
  EXPECT_LT(measurer.widthOfText(UIFont::systemFontOfSize(12), "北京"),
            measurer.widthOfText(kFont, "北京"));
  EXPECT_LT(measurer.widthOfText(kFont, "Beijing"),
            measurer.widthOfText(UIFont::boldSystemFontOfSize(17), "Beijing"));
}

TEST_F(QtTextMeasurerSessionTest, LineHeightHoldsTheFontOnHalfPoints) {
  for (const double size : {12.0, 17.0, 24.0}) {
    const double height = measurer.lineHeight(UIFont::systemFontOfSize(size));
    EXPECT_GE(height, size);
    EXPECT_LE(height, size * 1.6);
    // Doubling and rounding checks that the height falls on a half point: 20.5 passes, 20.3 fails.
    EXPECT_DOUBLE_EQ(height * 2, std::round(height * 2));
  }
}

TEST_F(QtTextMeasurerSessionTest, FontIsOneOfTheChineseFamiliesAskedFor) {
  const QFontInfo info(session.fonts()->font(kFont));
  const auto& families = platform::render::FontCache::families();
  // The CJK families come first; which of them is installed decides.
  EXPECT_TRUE(families.indexOf(info.family()) >= 0 && families.indexOf(info.family()) < 4)
      << info.family().toStdString();
  // The Qt font takes the UIFont's size as its pixel size.
  EXPECT_EQ(info.pixelSize(), 17);
}

}  // namespace
