/*
 * Checks percent encoding. Every byte except ASCII letters, digits and -._~ becomes % and two
 * upper-case hex digits, and decoding reverses this for each case. Input that is not well-formed,
 * or that decodes to bytes that are not valid UTF-8, gives nullopt.
 */
#include "platform/foundation/PercentEncoding.h"

#include <gtest/gtest.h>

struct EscapeCase {
  std::string text;
  std::string escaped;
};

TEST(PercentEncodingTest, EscapesEveryByteButUnreservedAsciiAndRoundTrips) {
  const EscapeCase cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"北京", "%E5%8C%97%E4%BA%AC"},
      {"a b+c&d=e/f?", "a%20b%2Bc%26d%3De%2Ff%3F"},
      {"100%", "100%25"},
      {"城市定位：", "%E5%9F%8E%E5%B8%82%E5%AE%9A%E4%BD%8D%EF%BC%9A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stringByAddingPercentEncoding(c.text), c.escaped) << c.text;
    EXPECT_EQ(stringByRemovingPercentEncoding(c.escaped), c.text) << c.escaped;
  }
}

TEST(PercentEncodingTest, DecodingAcceptsLowerCaseHexAndRejectsBadInput) {
  // Lower-case hex digits decode just as upper-case ones do.
  EXPECT_EQ(stringByRemovingPercentEncoding("%e5%8c%97"), "北");
  // Refused inputs: a lone % or a single hex digit, a digit outside hex, and bytes that do not
  // form valid UTF-8, whether a lone byte, a cut sequence or an overlong form.
  for (const char* bad : {"%", "%4", "%G0", "abc%2", "%FF", "%E5%8C", "%C0%AF"}) {
    EXPECT_EQ(stringByRemovingPercentEncoding(bad), std::nullopt) << bad;
  }
}
