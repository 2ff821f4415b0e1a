/*
 * Tests jsonNestingDepth, which estimates how deeply brackets and braces nest while skipping
 * string contents, and parseJson. parseJson returns a discarded value for invalid or empty text,
 * or for text nested deeper than its limit, which defaults to kMaximumJsonDepth.
 */
#include "platform/foundation/JsonParsing.h"

#include <gtest/gtest.h>

namespace {

// Wraps inner in depth brackets; nested(3, "1") gives "[[[1]]]".
std::string nested(std::size_t depth, std::string_view inner = "") {
  return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

}  // namespace

// Brackets inside strings do not count. An escaped quote does not end the string, while "\\" ends
// it normally, so the final [] counts as depth 2. For 600 levels the count stops at 513, one past
// the limit of 512.
TEST(JsonParsingTest, DepthCountsContainersOutsideStrings) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0},
      {"42", 0},
      {"[]", 1},
      {"{}", 1},
      {R"({"a":[{"b":[]}],"c":{}})", 4},
      {R"(["[[[", "{{"])", 1},
      {R"(["\"[[", "\\", []])", 2},
      {"]]][[", 2},        // not JSON: only an estimate
      {nested(600), 513},  // counting stops past the limit
  };
  for (const auto& [text, depth] : cases) {
    EXPECT_EQ(platform::jsonNestingDepth(text, 512), depth) << text.substr(0, 40);
  }
}

TEST(JsonParsingTest, RejectsTextNestedPastTheLimit) {
  EXPECT_EQ(platform::parseJson(nested(3, "1"), 3), nlohmann::json::parse("[[[1]]]"));
  EXPECT_TRUE(platform::parseJson(nested(4, "1"), 3).is_discarded());
  EXPECT_FALSE(platform::parseJson(nested(platform::kMaximumJsonDepth)).is_discarded());
  EXPECT_TRUE(platform::parseJson(nested(platform::kMaximumJsonDepth + 1)).is_discarded());
  // Even 100,000 levels are rejected rather than parsed.
  EXPECT_TRUE(platform::parseJson(nested(100'000)).is_discarded());
  EXPECT_TRUE(platform::parseJson("{").is_discarded());
  EXPECT_TRUE(platform::parseJson("").is_discarded());
}
