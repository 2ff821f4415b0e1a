#include "FuzzInput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

std::vector<std::string_view> split(std::string_view text, char separator, std::size_t limit) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < limit) {
    const auto at = text.find(separator);
    if (at == std::string_view::npos) {
      break;
    }
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  parts.push_back(text);
  return parts;
}

bool codePointLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

std::string_view firstCharacter(std::string_view text) {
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

void require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "expectation failed: %s\n", what);
    std::abort();
  }
}

}  // namespace fuzz
