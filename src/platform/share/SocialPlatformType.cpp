/*
 * Maps the kit's platform numbers to their validity, the registered platform each goes through,
 * and the name the panel shows under its tile.
 */
#include "platform/share/SocialPlatformType.h"

namespace platform {

bool isKnownSocialPlatform(std::int64_t number) {
  // Relies on the numbers 0 to 5 being contiguous; e.g. 6 and -1 are unknown.
  return number >= SocialPlatformType_Sina && number <= SocialPlatformType_Qzone;
}

std::optional<std::int64_t> registeredPlatformFor(std::int64_t number) {
  switch (number) {
    case SocialPlatformType_WechatTimeLine:
    case SocialPlatformType_WechatFavorite:
      return SocialPlatformType_WechatSession;
    case SocialPlatformType_Qzone:
      return SocialPlatformType_QQ;
    default:
      // 0, 1 and 4 answer themselves; e.g. 7 answers none, so a caller cannot find a registration
      // for it.
      return isKnownSocialPlatform(number) ? std::optional(number) : std::nullopt;
  }
}

std::string socialPlatformName(std::int64_t number) {
  switch (number) {
    case SocialPlatformType_Sina:
      return "新浪微博";
    case SocialPlatformType_WechatSession:
      return "微信好友";
    case SocialPlatformType_WechatTimeLine:
      return "微信朋友圈";
    case SocialPlatformType_WechatFavorite:
      return "微信收藏";
    case SocialPlatformType_QQ:
      return "QQ";
    case SocialPlatformType_Qzone:
      return "QQ空间";
    default:
      // e.g. 7 gives "平台7".
      return "平台" + std::to_string(number);
  }
}

}  // namespace platform
