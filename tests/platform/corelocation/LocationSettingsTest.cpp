/*
 * Checks LocationSettings::parse, which takes an optional position variable, an optional
 * permission variable and optional JSON file text, and yields an optional position and an optional
 * permission answer. The table shows the variables beat the file. "off" or a malformed position
 * variable leaves no position even when the file has one. Values out of range, trailing text,
 * unknown answers and damaged or partial files give no setting.
 */
#include "platform/corelocation/LocationSettings.h"

#include <gtest/gtest.h>

namespace {

using Text = std::optional<std::string>;

// One row holds the three inputs, empty when unset, and the expected position and answer.
struct Case {
  const char* name;
  Text positionVariable, permissionVariable, file;
  std::optional<CLLocationCoordinate2D> position;
  std::optional<bool> answer;
};

void expectSettings(const Case& c) {
  SCOPED_TRACE(c.name);
  const auto settings =
      platform::LocationSettings::parse(c.positionVariable, c.permissionVariable, c.file);
  // Presence is compared first, so the dereferences below run only when both sides have a
  // position.
  ASSERT_EQ(settings.position.has_value(), c.position.has_value());
  if (c.position) {
    EXPECT_EQ(settings.position->latitude, c.position->latitude);
    EXPECT_EQ(settings.position->longitude, c.position->longitude);
  }
  EXPECT_EQ(settings.permissionAnswer, c.answer);
}

}  // namespace

TEST(LocationSettingsTest, EnvironmentComesBeforeTheFile) {
  const Text file = R"({"latitude": 31.2304, "longitude": 121.4737, "permission": "deny"})";
  // In the malformed-variable row the position is off, yet the answer still comes from the file's
  // "deny".
  const Case cases[] = {
      {"nothing set: services off", {}, {}, {}, {}, {}},
      {"variable", "39.908823,116.397470", "allow", {}, {{39.908823, 116.397470}}, true},
      {"variable with blanks", " 39.9 , 116.4 ", " deny ", {}, {{39.9, 116.4}}, false},
      {"file alone", {}, {}, file, {{31.2304, 121.4737}}, false},
      {"variable wins over file", "29.65,91.1", "allow", file, {{29.65, 91.1}}, true},
      {"off wins over file", "off", {}, file, {}, false},
      {"malformed variable turns services off", "39.9;116.4", {}, file, {}, false},
      {"out of range", "95,116.4", {}, {}, {}, {}},
      {"trailing text", "39.9,116.4x", {}, {}, {}, {}},
      {"unknown answer leaves the prompt to the window", {}, "maybe", {}, {}, {}},
      {"damaged file", {}, {}, "{latitude", {}, {}},
      {"file without longitude", {}, {}, R"({"latitude": 39.9})", {}, {}},
  };
  for (const auto& c : cases) {
    expectSettings(c);
  }
}
