#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/KeyValueCoding.h"

// The one entry of a placemark's address dictionary that the home screen
// shows: "Name", the place's name, or absent.
class addressMode {
 public:
  std::optional<std::string> Name;

  // A new record filled from `dictionary` by key; anything but a JSON object
  // (absent is null) fills nothing.
  static addressMode modelsWithDictionary(const nlohmann::json& dictionary);

  // Keys that name no field are passed over.
  void setValueForUndefinedKey(const nlohmann::json& value, std::string_view key);

  addressMode& initWithDictionary(const nlohmann::json& dictionary);

  static std::span<const platform::KeyValueField<addressMode>> keyValueFields();
};
