#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The text under `key`; none when missing or not a text.
inline std::optional<std::string> jsonText(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) {
    return std::nullopt;
  }
  return found->get<std::string>();
}

// Sets `key` only when there is a value, so that absent stays absent.
inline void putJSONText(nlohmann::json& object, const char* key,
                        const std::optional<std::string>& value) {
  if (value) {
    object[key] = *value;
  }
}

}  // namespace platform
