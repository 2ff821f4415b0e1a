/*
 * Checks UTF-8 with ICU's U8_NEXT and case-folds text with ICU's CaseMap, refusing ill-formed
 * input in both.
 */
#include "platform/foundation/Utf8.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <limits>

namespace platform {

bool isValidUtf8(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
    return false;  // past what ICU's offsets reach; no text here is that long
  }
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    // U8_NEXT sets a negative code point for an ill-formed or truncated sequence.
    if (c < 0) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> foldCase(std::string_view text) {
  if (!isValidUtf8(text)) {
    return std::nullopt;
  }
  std::string folded;
  // Folding can lengthen text (ß becomes ss), so the reserve is only a starting size.
  folded.reserve(text.size());
  icu::StringByteSink<std::string> sink(&folded);
  UErrorCode error = U_ZERO_ERROR;
  // The size cast cannot overflow, because isValidUtf8 already refused anything over INT32_MAX
  // bytes.
  icu::CaseMap::utf8Fold(U_FOLD_CASE_DEFAULT,
                         icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                         nullptr, error);
  if (U_FAILURE(error)) {
    return std::nullopt;
  }
  return folded;
}

}  // namespace platform
