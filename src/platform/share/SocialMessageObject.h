#pragma once

#include <optional>
#include <string>

// What is shared: here only a text (no title, image or link).
struct SocialMessageObject {
  std::optional<std::string> text;

  static SocialMessageObject messageObjectWithText(std::string text) {
    return SocialMessageObject{std::move(text)};
  }
};
