#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/share/SocialPlatformClient.h"

class UIViewController;

// A platform app's client for tests: records every request and answers it at
// once, with success (and `profile`) or with `failure` when set.
class RecordingShareClient : public SocialPlatformClient {
 public:
  struct Request {
    std::int64_t platformType;
    std::optional<std::string> text;  // none for a profile request
    std::weak_ptr<UIViewController> presenting;
  };

  void shareMessage(std::int64_t platformType, const SocialMessageObject& message,
                    const std::shared_ptr<UIViewController>& presenting,
                    SocialShareCompletion completion) override;
  void requestUserProfile(std::int64_t platformType,
                          const std::shared_ptr<UIViewController>& presenting,
                          SocialUserInfoCompletion completion) override;

  std::vector<Request> requests;
  std::optional<SocialError> failure;
  SocialUserProfile profile;
};
