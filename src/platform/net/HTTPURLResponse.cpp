/*
 * Reduces a Content-Type header to its bare MIME type for comparison.
 */
#include "platform/net/HTTPURLResponse.h"

#include <algorithm>

std::optional<std::string> HTTPURLResponse::MIMETypeFromContentType(
    std::optional<std::string_view> contentType) {
  if (!contentType) {
    return std::nullopt;
  }
  // Keeps what precedes the first ';'; with none, find gives npos and substr keeps the whole
  // value, so " Text/JSON ; charset=x" ends as "text/json".
  std::string_view type = contentType->substr(0, contentType->find(';'));
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!type.empty() && isBlank(type.front())) {
    type.remove_prefix(1);
  }
  while (!type.empty() && isBlank(type.back())) {
    type.remove_suffix(1);
  }
  std::string lower(type);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return lower;
}
