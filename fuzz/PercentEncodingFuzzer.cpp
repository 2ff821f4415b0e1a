// Percent escaping and its inverse: escaping any bytes gives only unreserved
// characters and escapes, and unescaping gives the bytes back exactly when
// they are UTF-8.
#include "FuzzInput.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/Utf8.h"

namespace {

bool isEscapedForm(std::string_view text) {
  for (const char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                            c == '~' || c == '%';
    if (!unreserved) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  const std::string escaped = stringByAddingPercentEncoding(text);
  fuzz::require(isEscapedForm(escaped), "escaped text holds only unreserved characters");
  const auto back = stringByRemovingPercentEncoding(escaped);
  fuzz::require(back.has_value() == platform::isValidUtf8(text), "round trip iff UTF-8");
  fuzz::require(!back || *back == text, "round trip gives the text back");

  if (const auto unescaped = stringByRemovingPercentEncoding(text)) {
    fuzz::require(platform::isValidUtf8(*unescaped), "unescaping gives UTF-8 only");
  }
  return 0;
}
