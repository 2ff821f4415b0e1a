/*
 * Tests setValuesForKeysWithDictionary and setValueForKey. They fill a record's fields through the
 * table that keyValueFields returns, converting each JSON value to the field's type. Keys not in
 * the table go to the record's setValueForUndefinedKey. The tables show how text fields and 64-bit
 * integer fields treat each kind of JSON value, including clamping to the int64 limits.
 */
#include "platform/foundation/KeyValueCoding.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

using nlohmann::json;

namespace {

// The results expected when a value lies beyond what std::int64_t holds.
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

struct Record {
  std::optional<std::string> title;
  std::int64_t count = 0;
  std::vector<std::string> undefinedKeys;

  // The static array outlives the call, so the returned span stays valid.
  static std::span<const platform::KeyValueField<Record>> keyValueFields() {
    static const std::array<platform::KeyValueField<Record>, 2> fields{{
        {"title", &Record::title},
        {"count", &Record::count},
    }};
    return fields;
  }
  // Collects every key that is not in the field table, in the order the keys arrive.
  void setValueForUndefinedKey(const json&, std::string_view key) {
    undefinedKeys.emplace_back(key);
  }
};

}  // namespace

TEST(KeyValueCodingTest, FillsNamedFieldsAndHandsOtherKeysToTheRecord) {
  Record record;
  platform::setValuesForKeysWithDictionary(
      record, json{{"title", "晴"}, {"count", "12"}, {"Title", "x"}, {"extra", {1, 2}}});
  EXPECT_EQ(record.title, "晴");
  EXPECT_EQ(record.count, 12);
  // nlohmann::json objects keep their keys sorted, so "Title" arrives before "extra".
  EXPECT_EQ(record.undefinedKeys, (std::vector<std::string>{"Title", "extra"}));
}

TEST(KeyValueCodingTest, AnythingButAnObjectFillsNothing) {
  // Null, an array, a string and a number each fill nothing and report no undefined key.
  for (const json& dictionary : {json(), json::array({"title", "x"}), json("title"), json(3)}) {
    Record record;
    platform::setValuesForKeysWithDictionary(record, dictionary);
    EXPECT_EQ(record.title, std::nullopt) << dictionary;
    EXPECT_EQ(record.count, 0) << dictionary;
    EXPECT_TRUE(record.undefinedKeys.empty()) << dictionary;
  }
}

TEST(KeyValueCodingTest, NullClearsATextThatWasSet) {
  Record record;
  platform::setValueForKey(record, json("old"), "title");
  // A null value sets the optional text back to empty.
  platform::setValueForKey(record, json(), "title");
  EXPECT_EQ(record.title, std::nullopt);
}

struct TextCase {
  json value;
  std::optional<std::string> text;
};

TEST(KeyValueCodingTest, TextFieldTakesTextsAndSpellsOutNumbersButNotContainers) {
  // Texts are kept and numbers and booleans are spelled out. Null, arrays and objects clear the
  // field, replacing "before" rather than leaving it.
  const TextCase cases[] = {
      {"东北风", "东北风"},
      {"", ""},
      {json(), std::nullopt},
      {15, "15"},
      {-3, "-3"},
      {15.6, "15.6"},
      {true, "true"},
      {json::array({"a"}), std::nullopt},
      {json::object({{"a", 1}}), std::nullopt},
  };
  for (const auto& c : cases) {
    Record record;
    record.title = "before";
    platform::setValueForKey(record, c.value, "title");
    EXPECT_EQ(record.title, c.text) << c.value;
  }
}

struct IntegerCase {
  json value;
  std::int64_t integer;
};

TEST(KeyValueCodingTest, WholeNumberFieldReadsTextsAndCutsNumbersTowardZero) {
  // A text is read after leading whitespace and an optional sign, up to the first non-digit:
  // "15.6" gives 15, " \t\n-42abc" gives -42. No digits, or a space after the sign, gives 0.
  // Overflow clamps to kMax or kMin. Doubles are cut toward zero and clamped, the largest uint64
  // gives kMax, and true gives 1. Null and containers give 0, replacing 99.
  const IntegerCase cases[] = {
      {"15", 15},
      {"-3", -3},
      {"+7", 7},
      {"15.6", 15},
      {" \t\n-42abc", -42},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"- 5", 0},
      {"9223372036854775807", kMax},
      {"9223372036854775808", kMax},
      {"-9223372036854775808", kMin},
      {"-99999999999999999999999", kMin},
      {"000000000000000000000000012", 12},
      {7.9, 7},
      {-7.9, -7},
      {1e300, kMax},
      {-1e300, kMin},
      {json(std::numeric_limits<std::uint64_t>::max()), kMax},
      {true, 1},
      {json(), 0},
      {json::array({5}), 0},
      {json::object({{"v", 5}}), 0},
  };
  for (const auto& c : cases) {
    Record record;
    record.count = 99;
    platform::setValueForKey(record, c.value, "count");
    EXPECT_EQ(record.count, c.integer) << c.value;
  }
}
