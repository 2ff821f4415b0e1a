/*
 * Percent-escapes text byte by byte and reverses it. Decoding refuses escapes that are cut short
 * or not hexadecimal, and results that are not UTF-8.
 */
#include "platform/foundation/PercentEncoding.h"

#include "platform/foundation/Utf8.h"

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string stringByAddingPercentEncoding(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Each escaped byte takes three characters, so three times the input is the most the output can
  // need.
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (isUnreserved(byte)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::optional<std::string> stringByRemovingPercentEncoding(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '+' is copied as it is, not read as a space; lower-case hexadecimal digits are accepted.
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A '%' needs two more characters. "%4" at the end fails, while "%41" at i = 0 of a
    // three-character text passes, since 0 + 2 < 3.
    if (i + 2 >= text.size()) {
      return std::nullopt;
    }
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    out += static_cast<char>((high << 4) | low);
    i += 2;
  }
  if (!platform::isValidUtf8(out)) {
    return std::nullopt;
  }
  return out;
}
