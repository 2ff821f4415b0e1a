/*
 * Tests line wrapping and truncation. The fixture installs FixedTextMeasurer through
 * ScopedTextMeasurer for each test's lifetime and uses a 17-point system font, so the widths in
 * the cases depend on that measurer. A maxLines of 0 means no limit; with a limit, the last
 * allowed line ends in an ellipsis whenever text remains, even across a line feed. The last test
 * shows that the measurer is restored when its scope ends, falling back to an estimate.
 */
#include "platform/uikit/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FixedTextMeasurer.h"
#include "ScopedTextMeasurer.h"

namespace {

using Lines = std::vector<std::string>;

class TextLayoutTest : public ::testing::Test {
 protected:
  platform::ScopedTextMeasurer measurer{std::make_shared<platform::testing::FixedTextMeasurer>()};
  UIFont font = UIFont::systemFontOfSize(17);
};

struct WrapCase {
  const char* what;
  std::string text;
  double width;
  long maxLines;
  Lines lines;
};

void checkWrap(const WrapCase& c, const UIFont& font) {
  SCOPED_TRACE(c.what);
  EXPECT_EQ(platform::wrapText(c.text, font, c.width, c.maxLines), c.lines);
}

TEST_F(TextLayoutTest, LinesBreakAfterBlanksAroundWideCharactersAndInsideLongWords) {
  const WrapCase cases[] = {
      {"fits on one line", "hello world", 200, 0, {"hello world"}},
      {"breaks after the blank", "hello world", 60, 0, {"hello", "world"}},
      {"blanks at a break hang", "ab   cd", 30, 0, {"ab", "cd"}},
      {"a word wider than the line is cut", "abcdefghij", 40, 0, {"abcd", "efgh", "ij"}},
      {"wide characters break anywhere", "北京上海广州", 50, 0, {"北京", "上海", "广州"}},
      {"between narrow and wide", "ab北京", 50, 0, {"ab北", "京"}},
      {"a line holds one character even when it is too wide", "北京", 5, 0, {"北", "京"}},
      {"line feeds end lines, empty ones included", "a\n\nb", 100, 0, {"a", "", "b"}},
      {"the empty text has no lines", "", 100, 0, {}},
      {"the last allowed line ends in an ellipsis", "aaaa bbbb cccc", 40, 2, {"aaaa", "bbb…"}},
      {"one line cut at the end", "one two three", 80, 1, {"one two…"}},
      {"text after a line feed still earns the ellipsis", "a\nb", 100, 1, {"a…"}},
      {"a limit the text stays within changes nothing", "ab cd", 30, 5, {"ab", "cd"}},
  };
  for (const auto& c : cases) {
    checkWrap(c, font);
  }
}

TEST_F(TextLayoutTest, TruncationKeepsWhatFitsWithTheEllipsis) {
  EXPECT_EQ(platform::truncateText("abcdefgh", font, 80), "abcdefgh");
  EXPECT_EQ(platform::truncateText("abcdefgh", font, 35), "ab…");
  EXPECT_EQ(platform::truncateText("ab cd", font, 40), "ab…") << "no blank before the ellipsis";
  EXPECT_EQ(platform::truncateText("城市定位", font, 50), "城市…");
  // A width of 5 cannot hold even the ellipsis, so the result is empty rather than an overflowing
  // "…".
  EXPECT_EQ(platform::truncateText("abc", font, 5), "") << "not even the ellipsis fits";
}

TEST(TextLayoutMeasurerTest, LayoutFollowsTheMeasurerInstalledAndTheEstimateComesBack) {
  const UIFont font = UIFont::systemFontOfSize(10);
  // The estimate is taken before any measurer is installed, so it is the fallback result that must
  // come back after the scope.
  const auto estimated = platform::wrapText("abcdefghij", font, 30, 0);
  {
    platform::ScopedTextMeasurer measurer{std::make_shared<platform::testing::FixedTextMeasurer>()};
    EXPECT_EQ(platform::wrapText("abcdefghij", font, 30, 0), (Lines{"abc", "def", "ghi", "j"}));
  }
  EXPECT_EQ(platform::wrapText("abcdefghij", font, 30, 0), estimated);
  // At 5.5 points a character, 30 / 5.5 ≈ 5.45, so 5 characters fit on each line: "abcde" and
  // "fghij".
  EXPECT_EQ(estimated, (Lines{"abcde", "fghij"})) << "5.5 points a character";
}

}  // namespace
