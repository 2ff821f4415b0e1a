// UTF-8 validity, decoding, keystrokes and case folding agree with each
// other on any bytes.
#include "FuzzInput.h"
#include "platform/foundation/Utf8.h"
#include "platform/uikit/TextEditing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  // Each check below is tied to this validity verdict.
  const bool valid = platform::isValidUtf8(text);

  const auto folded = platform::foldCase(text);
  fuzz::require(folded.has_value() == valid, "folding exactly the valid texts");
  if (folded) {
    fuzz::require(platform::isValidUtf8(*folded), "folding gives UTF-8");
    // Folding must be idempotent: a second fold must give the same text.
    fuzz::require(platform::foldCase(*folded) == folded, "folding twice changes nothing more");
  }

  std::string joined;
  for (const auto& keystroke : platform::utf8Characters(text)) {
    // Even invalid bytes must be split into pieces of 1 to 4 bytes that, joined, rebuild the input
    // exactly.
    fuzz::require(!keystroke.empty() && keystroke.size() <= 4, "a keystroke is 1 to 4 bytes");
    joined += keystroke;
  }
  fuzz::require(joined == text, "the keystrokes type the text");

  const auto codePoints = platform::decodeUtf8(text);
  std::string encoded;
  for (const char32_t c : codePoints) {
    // Every decoded value must be a Unicode scalar value, even when the input is invalid.
    fuzz::require(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF), "decoding gives scalar values");
    platform::appendUtf8(encoded, c);
  }
  // The exact round trip is required only for valid input. Invalid bytes may re-encode
  // differently.
  fuzz::require(!valid || encoded == text, "valid text decodes and encodes back");

  std::string shortened(text);
  const bool removed = platform::deleteLastCharacter(shortened);
  fuzz::require(removed == !text.empty(), "delete removes something unless empty");
  // The difference is unsigned, so a delete that made the string longer would wrap to a huge value
  // and also fail.
  fuzz::require(text.size() - shortened.size() <= 4, "delete removes one character at most");
  fuzz::require(!valid || platform::isValidUtf8(shortened), "delete keeps valid text valid");
  return 0;
}
