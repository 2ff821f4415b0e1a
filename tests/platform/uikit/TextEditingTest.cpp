/*
 * Checks the UTF-8 helpers. decodeUtf8 and utf8Characters must agree: each case gives the code
 * points and the per-character byte strings for the same input. Overlong forms, surrogates, values
 * past U+10FFFF and bad lead bytes become one U+FFFD per byte, while a sequence cut short becomes
 * one. appendUtf8 writes U+FFFD for anything that is not a scalar value. deleteLastCharacter
 * removes a whole well-formed character, or otherwise one stray byte, and returns false on empty
 * text.
 */
#include "platform/uikit/TextEditing.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
  const char* what;
  std::string utf8;
  std::vector<char32_t> codePoints;
  std::vector<std::string> keystrokes;
};

constexpr char32_t kBad = U'\uFFFD';

void expectDecodes(const DecodeCase& c) {
  SCOPED_TRACE(c.what);
  EXPECT_EQ(platform::decodeUtf8(c.utf8), c.codePoints);
  EXPECT_EQ(platform::utf8Characters(c.utf8), c.keystrokes);
}

}  // namespace

TEST(TextEditingTest, IllFormedPartsDecodeAsReplacementCharacters) {
  const DecodeCase cases[] = {
      {"well-formed", "a北😀", {U'a', U'北', U'😀'}, {"a", "北", "😀"}},
      {"an overlong slash", "\xC0\xAF", {kBad, kBad}, {"\xC0", "\xAF"}},
      {"an overlong three-byte form", "\xE0\x80\xAF", {kBad, kBad, kBad}, {"\xE0", "\x80", "\xAF"}},
      {"a surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}, {"\xED", "\xA0", "\x80"}},
      {"past U+10FFFF",
       "\xF4\x90\x80\x80",
       {kBad, kBad, kBad, kBad},
       {"\xF4", "\x90", "\x80", "\x80"}},
      {"a lead byte F5", "\xF5\x80\x80", {kBad, kBad, kBad}, {"\xF5", "\x80", "\x80"}},
      {"a lead byte FF", "\xFFz", {kBad, U'z'}, {"\xFF", "z"}},
      {"a sequence cut short", "\xE5\x8Cz", {kBad, U'z'}, {"\xE5\x8C", "z"}},
  };
  for (const auto& c : cases) {
    expectDecodes(c);
  }
}

TEST(TextEditingTest, EncodesOnlyScalarValues) {
  const std::pair<char32_t, std::string> cases[] = {
      {U'A', "A"}, {U'北', "北"}, {U'😀', "😀"}, {0xD800, "\xEF\xBF\xBD"}, {0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto& [codePoint, utf8] : cases) {
    // The "x" prefix checks that appendUtf8 adds to the end and leaves what is already there.
    std::string out = "x";
    platform::appendUtf8(out, codePoint);
    EXPECT_EQ(out, "x" + utf8) << static_cast<unsigned long>(codePoint);
  }
}

TEST(TextEditingTest, DeleteRemovesTheLastCharacterOrTheLastStrayByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"a北", "a"},
      {"a😀", "a"},
      {"a", ""},
      {"a\xED\xA0\x80", "a\xED\xA0"},  // a surrogate is no character
      {"a\xF5\x80\x80", "a\xF5\x80"},
      {"\xE5\x8C", "\xE5"},
  };
  for (const auto& [before, after] : cases) {
    std::string text = before;
    EXPECT_TRUE(platform::deleteLastCharacter(text));
    EXPECT_EQ(text, after);
  }
  std::string empty;
  EXPECT_FALSE(platform::deleteLastCharacter(empty));
}
