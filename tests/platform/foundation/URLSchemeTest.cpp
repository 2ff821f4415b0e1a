/*
 * Checks schemeOfURL and schemesEqual. The scheme is the text before the first colon, taken only
 * when it starts with a letter and holds nothing but letters, digits, +, - and a dot. No colon, an
 * empty start, a leading digit, an underscore or a leading slash gives nullopt. Schemes compare
 * equal when they match with ASCII case ignored.
 */
#include "platform/foundation/URLScheme.h"

#include <gtest/gtest.h>

namespace {

struct SchemeCase {
  const char* url;
  std::optional<std::string> scheme;
};

TEST(URLSchemeTest, TheSchemeIsWhatStandsBeforeTheFirstColonWhenItIsOne) {
  const SchemeCase cases[] = {
      {"wx1234567890abcdef://oauth?code=1", "wx1234567890abcdef"},
      {"QQ41DED880://x", "QQ41DED880"},
      {"a+b-c.d:rest", "a+b-c.d"},
      {"mailto:x@y", "mailto"},
      {"tencent1105123456", std::nullopt},
      {"://x", std::nullopt},
      {"1wx://x", std::nullopt},
      {"wx_1://x", std::nullopt},
      {"/path/with:colon", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::schemeOfURL(c.url), c.scheme) << c.url;
  }
}

TEST(URLSchemeTest, SchemesCompareWithoutRegardToAsciiCase) {
  EXPECT_TRUE(platform::schemesEqual("QQ41DED880", "qq41ded880"));
  // A prefix is not a match; the lengths must agree.
  EXPECT_FALSE(platform::schemesEqual("wb1", "wb12"));
  EXPECT_FALSE(platform::schemesEqual("wb1", "wb2"));
}

}  // namespace
