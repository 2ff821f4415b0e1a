#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UITextField.h"

// The text of a field; a field whose outlet is not connected has none.
inline std::optional<std::string> fieldText(const std::shared_ptr<UITextField>& field) {
  return field ? std::optional<std::string>(field->text()) : std::nullopt;
}
