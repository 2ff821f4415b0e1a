#include "city/CitySearch.h"

#include <gtest/gtest.h>

#include "city/ChooseCityModel.h"

namespace {

struct FoldCase {
  std::optional<std::string> field;
  std::string text;
  bool found;
};

void expectFoldedMatch(const FoldCase& c) {
  SCOPED_TRACE(c.field.value_or("<absent>") + " / " + c.text);
  EXPECT_EQ(CitySearch::containsIgnoringCase(c.field, c.text), c.found);
  // The search itself reads the pinyin its record folded once.
  ChooseCityModel city;
  city.setPinyin(c.field);
  const CityLists::Sections sections = {{std::make_shared<const ChooseCityModel>(city)}};
  EXPECT_EQ(CitySearch::search(sections, c.text).sections.size(), c.found ? 1u : 0u);
}

TEST(CitySearchTest, PinyinMatchesUnderFullUnicodeCaseFolding) {
  const FoldCase cases[] = {
      {"Beijing", "BEIJ", true},  {"xianggang", "ngG", true},
      {"Lǘ", "lǗ", true},      // ü with caron and acute, as pinyin with tone marks writes it
      {"ĀNSHAN", "ān", true},  // Latin Extended-A
      {"Ｂeijing", "ｂei", true}, {"Москва", "МОСК", true},
      {"Ελλάδα", "ΕΛΛ", true},    {"ḿ", "Ḿ", true},  // pinyin's m and n with tone marks
      {"Ǹ", "ǹ", true},           {"Ÿ", "ÿ", true},
      {"Ế", "ế", true},           {"ề", "Ề", true},
      {"Άθως", "άθ", true},                                     // accented Greek capitals
      {"ώ", "Ώ", true},           {"ѡ", "Ѡ", true},             // Cyrillic from U+0460 on
      {"Ґ", "ґ", true},           {"Straße", "STRASSE", true},  // full folding: one letter to two
      {"ı", "İ", false},  // dotless i and dotted capital I are not one letter
      {"i", "ı", false},          {"beijing", "jingx", false},
      {"", "a", false},           {std::nullopt, "a", false},
      {"abc", "", false},
  };
  for (const auto& c : cases) {
    expectFoldedMatch(c);
  }
}

TEST(CitySearchTest, TextThatIsNotUTF8MatchesNothing) {
  const FoldCase cases[] = {
      {"a/b", "\xC0\xAF", false},                        // overlong "/"
      {"\xED\xA0\x80", "\xED\xA0\x80", false},           // a surrogate
      {"x\xF5\x80\x80\x80", "\xF5\x80\x80\x80", false},  // no code point starts with F5
      {"北京", "\xE4", false},                           // the lead byte of 京 alone
      {"北京", "\x97", false},                           // a byte from inside 北
  };
  for (const auto& c : cases) {
    expectFoldedMatch(c);
    EXPECT_FALSE(CitySearch::contains(c.field, c.text)) << c.text;
  }
}

TEST(CitySearchTest, NamesMatchAsTyped) {
  EXPECT_TRUE(CitySearch::contains("Hong Kong", "g K"));
  EXPECT_TRUE(CitySearch::contains("北京", "京"));
  EXPECT_FALSE(CitySearch::contains("Hong Kong", "kong"));
  EXPECT_FALSE(CitySearch::contains(std::nullopt, "a"));
  EXPECT_FALSE(CitySearch::contains("北京", ""));
}

}  // namespace
