#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// The checks' own order and initial for UTF-8 text, written apart from the code
// under test so that a fault there cannot hide itself in the check.
namespace oracle {

// Byte by byte as unsigned values, a prefix first: code-point order for UTF-8.
inline bool codePointLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// The first character as its lead byte announces it, cut short at the end of
// the text; a byte that leads nothing stands alone.
inline std::string_view firstCharacter(std::string_view text) {
  if (text.empty()) {
    return text;
  }
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t length = lead < 0xC0   ? 1
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF8 ? 4
                                           : 1;
  return text.substr(0, length);
}

}  // namespace oracle
