/*
 * Reads and compares URL schemes with ASCII tests only, so the locale does not change the result.
 */
#include "platform/foundation/URLScheme.h"

#include <algorithm>

namespace platform {
namespace {

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSchemeCharacter(char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::optional<std::string> schemeOfURL(std::string_view url) {
  const auto colon = url.find(':');
  // Both "localhost:8080" and "C:\data" yield a scheme here ("localhost" and "C"), as does any
  // letter-led run of scheme characters before the first colon.
  if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(url[0])) {
    return std::nullopt;
  }
  const auto scheme = url.substr(0, colon);
  if (!std::all_of(scheme.begin(), scheme.end(), isSchemeCharacter)) {
    return std::nullopt;
  }
  return std::string(scheme);
}

bool schemesEqual(std::string_view a, std::string_view b) {
  // Different lengths compare unequal, since the four-iterator form checks both ends.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace platform
