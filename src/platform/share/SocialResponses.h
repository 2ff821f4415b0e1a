#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/share/SocialError.h"

// The answer to a share: the platform it went to.
struct SocialShareResponse {
  std::int64_t platformType = 0;
};

// The answer to a profile request. Each field may be absent, which is not the
// empty text.
struct SocialUserProfile {
  std::int64_t platformType = 0;
  std::optional<std::string> name;
  std::optional<std::string> iconurl;
  std::optional<std::string> gender;
};

// Completions of the kit's requests, called once on the main queue: a result
// and no error, or no result and an error.
using SocialShareCompletion =
    std::function<void(const std::shared_ptr<const SocialShareResponse>& result,
                       const std::optional<SocialError>& error)>;
using SocialUserInfoCompletion =
    std::function<void(const std::shared_ptr<const SocialUserProfile>& result,
                       const std::optional<SocialError>& error)>;
