/*
 * Splits the fuzzer's text into fields and aborts the process when an expectation fails, which
 * libFuzzer then keeps as a crash.
 */
#include "FuzzInput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

std::vector<std::string_view> split(std::string_view text, char separator, std::size_t limit) {
  std::vector<std::string_view> parts;
  // The loop stops one part short of limit so the final push holds the unsplit rest. For example,
  // split("a,b,c", ',', 2) gives "a" and "b,c". A limit of 0 or 1 still gives one part.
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

void require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "expectation failed: %s\n", what);
    std::abort();
  }
}

}  // namespace fuzz
