/*
 * Checks that addressMode::modelsWithDictionary reads only the exact-case Name key into an
 * optional. An empty string stays empty, while a missing, null or differently cased key, an empty
 * object, null or an array each give nullopt.
 */
#include "weather/addressMode.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
  const char* what;
  nlohmann::json dictionary;
  std::optional<std::string> name;
};

TEST(addressModeTest, OnlyTheNameEntryIsTakenAbsentIsNotEmpty) {
  const AddressCase cases[] = {
      {"a place", {{"Name", "天安门"}, {"City", "北京市"}, {"State", "北京市"}}, "天安门"},
      {"an empty name", {{"Name", ""}}, ""},
      {"no name entry", {{"City", "北京市"}, {"FormattedAddressLines", {"x"}}}, std::nullopt},
      {"a null name", {{"Name", nullptr}}, std::nullopt},
      {"the key's case counts", {{"name", "x"}}, std::nullopt},
      {"an empty dictionary", nlohmann::json::object(), std::nullopt},
      {"no dictionary", nullptr, std::nullopt},
      {"not a dictionary", nlohmann::json::array({"Name"}), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(addressMode::modelsWithDictionary(c.dictionary).Name, c.name) << c.what;
  }
}

}  // namespace
