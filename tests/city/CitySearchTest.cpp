#include "city/CitySearch.h"

#include <gtest/gtest.h>

namespace {

struct FoldCase {
  std::optional<std::string> field;
  std::string text;
  bool found;
};

TEST(CitySearchTest, PinyinMatchesRegardlessOfCaseInEveryScriptItMayUse) {
  const FoldCase cases[] = {
      {"Beijing", "BEIJ", true},  {"xianggang", "ngG", true},
      {"Lǘ", "lǗ", true},      // ü with caron, as pinyin with tone marks writes it
      {"ĀNSHAN", "ān", true},  // Latin Extended-A
      {"Ｂeijing", "ｂei", true}, {"Москва", "МОСК", true},
      {"Ελλάδα", "ΕΛΛ", true},    {"beijing", "jingx", false},
      {"", "a", false},           {std::nullopt, "a", false},
      {"abc", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field.value_or("<absent>") + " / " + c.text);
    EXPECT_EQ(CitySearch::containsIgnoringCase(c.field, CitySearch::foldCase(c.text)), c.found);
  }
}

TEST(CitySearchTest, NamesMatchAsTyped) {
  EXPECT_TRUE(CitySearch::contains("Hong Kong", "g K"));
  EXPECT_FALSE(CitySearch::contains("Hong Kong", "kong"));
  EXPECT_FALSE(CitySearch::contains(std::nullopt, "a"));
  EXPECT_FALSE(CitySearch::contains("北京", ""));
}

}  // namespace
