/*
 * Tests resultModel records built from one reply dictionary. Each dictionary fills only the fields
 * whose keys it holds at its top level; anything else leaves text fields empty and temperature at
 * 0.
 */
#include "weather/resultModel.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// Joins all seven fields with a bar and shows absent text as (none), so one string comparison
// covers every field.
std::string describe(const resultModel& r) {
  const auto text = [](const std::optional<std::string>& t) { return t.value_or("(none)"); };
  return text(r.date) + "|" + text(r.time) + "|" + text(r.moon) + "|" +
         std::to_string(r.temperature) + "|" + text(r.info) + "|" + text(r.direct) + "|" +
         text(r.power);
}

}  // namespace

TEST(resultModelTest, EachReplyDictionaryFillsOnlyItsOwnFields) {
  const json realtime = {{"date", "2016-11-02"},
                         {"time", "09:00"},
                         {"moon", "十月初三"},
                         {"city_name", "北京"},
                         {"weather", {{"info", "晴"}}}};
  // The realtime dictionary's nested weather object is not read, so its info stays empty;
  // temperature text -3 becomes -3; null, an array or an empty object fill nothing.
  const std::pair<json, std::string> cases[] = {
      {realtime, "2016-11-02|09:00|十月初三|0|(none)|(none)|(none)"},
      {{{"temperature", "-3"}, {"info", "晴"}, {"humidity", "40"}},
       "(none)|(none)|(none)|-3|晴|(none)|(none)"},
      {{{"direct", "东北风"}, {"power", "3级"}, {"offset", nullptr}},
       "(none)|(none)|(none)|0|(none)|东北风|3级"},
      {json(), "(none)|(none)|(none)|0|(none)|(none)|(none)"},
      {json::array({realtime}), "(none)|(none)|(none)|0|(none)|(none)|(none)"},
      {json::object(), "(none)|(none)|(none)|0|(none)|(none)|(none)"},
  };
  for (const auto& [dictionary, expected] : cases) {
    EXPECT_EQ(describe(resultModel::modlesWithDictionary(dictionary)), expected) << dictionary;
  }
}

TEST(resultModelTest, NullLeavesAFieldWithoutTextAndTemperatureAtZero) {
  resultModel record = resultModel::modlesWithDictionary({{"info", "晴"}, {"temperature", 9}});
  // A second initWithDictionary on the same record overwrites it: null removes the info text and
  // resets temperature to 0.
  record.initWithDictionary({{"info", nullptr}, {"temperature", nullptr}});
  EXPECT_EQ(record.info, std::nullopt);
  EXPECT_EQ(record.temperature, 0);
}
