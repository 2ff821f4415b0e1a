/*
 * Implements the UTF-8 helpers on ICU's macros: decoding a text to code points, encoding one code
 * point, splitting a text into per-character slices and deleting the last character. Every routine
 * walks raw bytes with ICU's 32-bit offsets, so the byte length is first clamped to what an
 * int32_t holds.
 */
#include "platform/uikit/TextEditing.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <limits>

namespace platform {
namespace {

// ICU's offsets are 32-bit; no text typed or shown here comes near that.
int32_t lengthOf(std::string_view s) {
  return s.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())
             ? std::numeric_limits<int32_t>::max()
             : static_cast<int32_t>(s.size());
}

const uint8_t* bytesOf(std::string_view s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view utf8) {
  std::vector<char32_t> out;
  // Each byte yields at most one code point, so the byte count is an upper bound and the vector
  // never reallocates.
  out.reserve(utf8.size());
  const uint8_t* s = bytesOf(utf8);
  const int32_t length = lengthOf(utf8);
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    // Advances i past one character; an ill-formed sequence yields U+FFFD and is still stepped
    // over, so the loop always makes progress.
    U8_NEXT_OR_FFFD(s, i, length, c);
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  const bool valid = c <= 0x10FFFF && !U_IS_SURROGATE(c);
  // A surrogate such as 0xD800, or 0x110000, is written as U+FFFD; after this the value is always
  // valid, which is what the unchecked append below needs.
  const auto codePoint = static_cast<uint32_t>(valid ? c : U'\uFFFD');
  uint8_t buffer[U8_MAX_LENGTH];
  int32_t length = 0;
  U8_APPEND_UNSAFE(buffer, length, codePoint);
  out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

std::vector<std::string> utf8Characters(std::string_view utf8) {
  std::vector<std::string> out;
  const uint8_t* s = bytesOf(utf8);
  const int32_t length = lengthOf(utf8);
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    // Steps over one character or one ill-formed part, on the same boundaries decodeUtf8 uses, so
    // each slice decodes to exactly one code point.
    U8_FWD_1(s, i, length);
    out.emplace_back(
        utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
  }
  return out;
}

bool deleteLastCharacter(std::string& text) {
  if (text.empty()) {
    return false;
  }
  const int32_t length = lengthOf(text);
  int32_t start = length;
  UChar32 c = 0;
  // Moves start back to the first byte of the last character and sets c negative when that
  // sequence is ill-formed.
  U8_PREV(bytesOf(text), 0, start, c);
  // An ill-formed end goes one byte at a time, as typed bytes would.
  if (c < 0) {
    start = length - 1;
  }
  text.erase(static_cast<std::size_t>(start));
  return true;
}

}  // namespace platform
