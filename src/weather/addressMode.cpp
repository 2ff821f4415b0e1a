/*
 * Builds address records from a placemark dictionary: the static maker fills a fresh record
 * through the platform key-value helper, and keyValueFields maps the one key "Name" onto the Name
 * field.
 */
#include "weather/addressMode.h"

#include <array>

addressMode addressMode::modelsWithDictionary(const nlohmann::json& dictionary) {
  addressMode record;
  record.initWithDictionary(dictionary);
  return record;
}

void addressMode::setValueForUndefinedKey(const nlohmann::json&, std::string_view) {}

addressMode& addressMode::initWithDictionary(const nlohmann::json& dictionary) {
  platform::setValuesForKeysWithDictionary(*this, dictionary);
  return *this;
}

std::span<const platform::KeyValueField<addressMode>> addressMode::keyValueFields() {
  static const std::array<platform::KeyValueField<addressMode>, 1> fields = {{
      {"Name", &addressMode::Name},
  }};
  return fields;
}
