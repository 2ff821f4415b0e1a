/*
 * Works out the URL schemes by which a registered platform's app calls back; the manager tests
 * incoming URLs against them. Only the WeChat session, Weibo and QQ registrations give schemes,
 * and QQ adds a hexadecimal form of its ID when that ID is a decimal number.
 */
#include "platform/share/SocialPlatformRegistration.h"

#include <charconv>
#include <cstdio>

#include "platform/share/SocialPlatformType.h"

namespace {

// "QQ" and the ID in hexadecimal; none when the ID is not a decimal number.
std::optional<std::string> hexadecimalQQScheme(const std::string& appID) {
  std::uint64_t value = 0;
  const auto* end = appID.data() + appID.size();
  const auto [stop, fault] = std::from_chars(appID.data(), end, value);
  // An empty ID, a sign, trailing text or a value past 64 bits gives none; e.g. "100" parses to
  // 0x64 and gives "QQ00000064".
  if (fault != std::errc() || stop != end || appID.empty()) {
    return std::nullopt;
  }
  // Up to 16 hexadecimal digits of a 64-bit value, plus the terminator, fit in 24 chars.
  char digits[24];
  std::snprintf(digits, sizeof digits, "%08llX", static_cast<unsigned long long>(value));
  return std::string("QQ") + digits;
}

}  // namespace

std::vector<std::string> SocialPlatformRegistration::callbackSchemes() const {
  switch (platformType) {
    case SocialPlatformType_WechatSession:
      return {appKey};
    case SocialPlatformType_Sina:
      return {"wb" + appKey};
    case SocialPlatformType_QQ: {
      std::vector<std::string> schemes{"tencent" + appKey};
      if (auto hex = hexadecimalQQScheme(appKey)) {
        schemes.push_back(*hex);
      }
      return schemes;
    }
    // Derived and unknown platforms give no scheme, so no URL matches them.
    default:
      return {};
  }
}
