/*
 * Converts JSON values into the text and 64-bit integer values that record fields take when filled
 * by key. Numbers of every JSON kind, and decimal text, are clamped into the int64 range instead
 * of overflowing. A value that does not convert gives absent text or zero.
 */
#include "platform/foundation/KeyValueCoding.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// NaN gives 0; infinities fall into the clamping branches, so +inf gives the maximum and -inf the
// minimum.
std::int64_t integerFromDouble(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  // 2^63 is exactly representable; anything at or past it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (value >= kLimit) {
    return kMax;
  }
  if (value <= -kLimit) {
    return kMin;
  }
  return static_cast<std::int64_t>(value);  // truncates toward zero
}

}  // namespace

std::optional<std::string> textFromValue(const nlohmann::json& value) {
  if (value.is_string()) {
    return value.get<std::string>();
  }
  if (value.is_number() || value.is_boolean()) {
    return value.dump();
  }
  return std::nullopt;
}

std::int64_t integerFromValue(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return integerFromText(value.get_ref<const std::string&>());
    case nlohmann::json::value_t::number_integer:
      return value.get<std::int64_t>();
    // JSON numbers above the int64 maximum arrive as unsigned; they clamp to the maximum.
    case nlohmann::json::value_t::number_unsigned: {
      const auto unsignedValue = value.get<std::uint64_t>();
      return unsignedValue > static_cast<std::uint64_t>(kMax)
                 ? kMax
                 : static_cast<std::int64_t>(unsignedValue);
    }
    case nlohmann::json::value_t::number_float:
      return integerFromDouble(value.get<double>());
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    default:
      return 0;
  }
}

std::int64_t integerFromText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The magnitude saturates just past the largest one either sign can hold.
  constexpr std::uint64_t kCeiling = static_cast<std::uint64_t>(kMax) + 1;
  std::uint64_t magnitude = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    // Saturates before overflow: once magnitude exceeds (kCeiling - digit) / 10, multiplying would
    // pass kCeiling, so it sticks there and later digits change nothing.
    magnitude = magnitude > (kCeiling - digit) / 10 ? kCeiling : magnitude * 10 + digit;
  }
  if (negative) {
    // kCeiling is 2^63, which only the negative side can hold: "-9223372036854775808" gives kMin,
    // while the same digits without a sign clamp to kMax.
    return magnitude >= kCeiling ? kMin : -static_cast<std::int64_t>(magnitude);
  }
  return magnitude >= kCeiling ? kMax : static_cast<std::int64_t>(magnitude);
}

}  // namespace platform
