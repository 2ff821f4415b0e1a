#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

// Filling a record from a dictionary by key, as setValuesForKeysWithDictionary:
// does. A record declares its fields by name in a static table and decides
// itself what happens to an entry whose key names no field:
//
//   static std::span<const platform::KeyValueField<Record>> keyValueFields();
//   void setValueForUndefinedKey(const nlohmann::json& value, std::string_view key);
//
// Text fields are std::optional<std::string> (absent is not the empty text);
// whole-number fields are std::int64_t.
namespace platform {

// What a text field holds after being given `value`: a text is taken as it
// is; a number or a boolean becomes its JSON spelling ("15", "15.6", "true"),
// since the value is still worth showing; null, an array or an object leaves
// the field without text rather than showing JSON markup.
std::optional<std::string> textFromValue(const nlohmann::json& value);

// What a whole-number field holds after being given `value`: a text is read by
// integerFromText, a number is cut toward zero and clamped to the 64-bit range,
// a boolean is 1 or 0; null, an array or an object gives 0.
std::int64_t integerFromValue(const nlohmann::json& value);

// Reads a decimal whole number the way the platform's longLongValue does:
// leading white space skipped, an optional sign, then digits up to the first
// non-digit. No digits gives 0; a value past the 64-bit range gives the
// nearest limit.
std::int64_t integerFromText(std::string_view text);

template <class Record>
struct KeyValueField {
  using Text = std::optional<std::string> Record::*;
  using Integer = std::int64_t Record::*;

  std::string_view key;
  std::variant<Text, Integer> member;
};

template <class Record>
concept KeyValueRecord = requires(Record& record, const nlohmann::json& value,
                                  std::string_view key) {
  { Record::keyValueFields() } -> std::convertible_to<std::span<const KeyValueField<Record>>>;
  record.setValueForUndefinedKey(value, key);
};

template <KeyValueRecord Record>
void setValueForKey(Record& record, const nlohmann::json& value, std::string_view key) {
  for (const auto& field : Record::keyValueFields()) {
    if (field.key != key) {
      continue;
    }
    if (const auto* text = std::get_if<typename KeyValueField<Record>::Text>(&field.member)) {
      record.*(*text) = textFromValue(value);
    } else {
      record.*std::get<typename KeyValueField<Record>::Integer>(field.member) =
          integerFromValue(value);
    }
    return;
  }
  record.setValueForUndefinedKey(value, key);
}

// Every entry of `dictionary` in turn. Anything but a JSON object (absent,
// null, an array, ...) fills nothing.
template <KeyValueRecord Record>
void setValuesForKeysWithDictionary(Record& record, const nlohmann::json& dictionary) {
  if (!dictionary.is_object()) {
    return;
  }
  for (const auto& [key, value] : dictionary.items()) {
    setValueForKey(record, value, key);
  }
}

}  // namespace platform
