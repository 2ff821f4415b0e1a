#pragma once

#include <cstdint>
#include <memory>

#include "platform/share/SocialMessageObject.h"
#include "platform/share/SocialResponses.h"

class UIViewController;

// The client of one social platform's app (WeChat, QQ, Sina Weibo), through
// which the kit shares and asks for profiles. None exists on Linux; tests
// install their own in the shared manager. A client may complete on any
// thread; the kit hands the answer on on the main queue. It uses the
// presenting screen while the request runs and does not keep it.
class SocialPlatformClient {
 public:
  virtual ~SocialPlatformClient() = default;

  virtual void shareMessage(std::int64_t platformType, const SocialMessageObject& message,
                            const std::shared_ptr<UIViewController>& presenting,
                            SocialShareCompletion completion) = 0;
  virtual void requestUserProfile(std::int64_t platformType,
                                  const std::shared_ptr<UIViewController>& presenting,
                                  SocialUserInfoCompletion completion) = 0;
};
