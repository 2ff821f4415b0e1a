#pragma once

#include <optional>
#include <string>
#include <string_view>

// The parts of a reply's head that decoding looks at.
struct HTTPURLResponse {
  long statusCode = 0;
  // The Content-Type without parameters, trimmed and in lower case
  // ("Text/HTML; charset=utf-8" is "text/html"); absent when not sent.
  std::optional<std::string> MIMEType;

  static std::optional<std::string> MIMETypeFromContentType(
      std::optional<std::string_view> contentType);
};
