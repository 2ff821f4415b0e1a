#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/KeyValueCoding.h"

// One dictionary of a weather reply, filled by key. The same record type
// serves "realtime" (date, time, moon), "weather" (temperature, info) and
// "wind" (direct, power); the other fields keep their new values.
class resultModel {
 public:
  std::optional<std::string> date;
  std::optional<std::string> time;
  std::optional<std::string> moon;
  std::int64_t temperature = 0;
  std::optional<std::string> info;
  std::optional<std::string> direct;
  std::optional<std::string> power;

  // A new record filled from `dictionary`; anything but a JSON object (absent
  // is null) fills nothing.
  static resultModel modlesWithDictionary(const nlohmann::json& dictionary);

  // Keys that name no field are passed over.
  void setValueForUndefinedKey(const nlohmann::json& value, std::string_view key);

  resultModel& initWithDictionary(const nlohmann::json& dictionary);

  static std::span<const platform::KeyValueField<resultModel>> keyValueFields();
};
