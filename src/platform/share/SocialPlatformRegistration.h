#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One platform registered with the share kit at launch. The secret may be
// absent (QQ has none), which is not the empty text.
struct SocialPlatformRegistration {
  std::int64_t platformType = 0;
  std::string appKey;
  std::optional<std::string> appSecret;
  std::string redirectURL;

  // The URL schemes by which the platform's app calls back: WeChat's app ID
  // itself, "wb" and the Weibo app key, "tencent" and the decimal QQ app ID
  // with "QQ" and the same ID in eight (or more) upper-case hexadecimal digits.
  std::vector<std::string> callbackSchemes() const;
};
