#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The share kit's platform numbers. WeChat moments and favourites go through
// the WeChat registration, Qzone through the QQ one.
enum SocialPlatformType : std::int64_t {
  SocialPlatformType_Sina = 0,
  SocialPlatformType_WechatSession = 1,
  SocialPlatformType_WechatTimeLine = 2,
  SocialPlatformType_WechatFavorite = 3,
  SocialPlatformType_QQ = 4,
  SocialPlatformType_Qzone = 5,
};

namespace platform {

// Whether `number` is one of the kit's platforms.
bool isKnownSocialPlatform(std::int64_t number);
// The registered platform a platform goes through: 2 and 3 through 1, 5 through
// 4, the others through themselves; none for an unknown number.
std::optional<std::int64_t> registeredPlatformFor(std::int64_t number);
// The name the panel shows ("微信好友", "QQ空间", ...); "平台<n>" for an unknown number.
std::string socialPlatformName(std::int64_t number);

}  // namespace platform
