/*
 * Fills weather-reply records by key: modlesWithDictionary fills a fresh record through the
 * platform key-value helper, and keyValueFields maps seven keys, each onto the field of the same
 * name.
 */
#include "weather/resultModel.h"

#include <array>

resultModel resultModel::modlesWithDictionary(const nlohmann::json& dictionary) {
  resultModel record;
  record.initWithDictionary(dictionary);
  return record;
}

void resultModel::setValueForUndefinedKey(const nlohmann::json&, std::string_view) {}

resultModel& resultModel::initWithDictionary(const nlohmann::json& dictionary) {
  platform::setValuesForKeysWithDictionary(*this, dictionary);
  return *this;
}

std::span<const platform::KeyValueField<resultModel>> resultModel::keyValueFields() {
  // The table is a function-local static, built once on first call; the returned span points into
  // it for the rest of the program.
  static const std::array<platform::KeyValueField<resultModel>, 7> fields{{
      {"date", &resultModel::date},
      {"time", &resultModel::time},
      {"moon", &resultModel::moon},
      {"temperature", &resultModel::temperature},
      {"info", &resultModel::info},
      {"direct", &resultModel::direct},
      {"power", &resultModel::power},
  }};
  return fields;
}
