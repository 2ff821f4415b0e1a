#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/share/SocialMessageObject.h"
#include "platform/share/SocialPlatformClient.h"
#include "platform/share/SocialPlatformRegistration.h"
#include "platform/share/SocialResponses.h"

class UIViewController;

// The share kit, reached through its shared manager: its log switch, its
// application key, the platforms registered at launch, the test of incoming
// URLs, sharing a text and asking for a user's profile. Main thread only.
//
// Requests go to the platform's client. With none installed (as on Linux,
// where no WeChat, QQ or Weibo app exists) a request completes with an error
// that says so, never with a made-up success. Completions always come later,
// on the main queue. The kit's log lines never hold a key, secret, ID or URL.
class SocialManager {
 public:
  static std::shared_ptr<SocialManager> defaultManager();
  // Replaces the shared manager (tests) and answers the one it replaced;
  // nullptr makes a fresh one next time.
  static std::shared_ptr<SocialManager> setDefaultManager(std::shared_ptr<SocialManager> manager);

  SocialManager() = default;
  virtual ~SocialManager() = default;
  SocialManager(const SocialManager&) = delete;
  SocialManager& operator=(const SocialManager&) = delete;

  virtual void openLog(bool on);
  virtual void setAppKey(const std::string& appKey);
  // Registers platform 0, 1 or 4 (the others go through these), replacing an
  // earlier registration of it. Answers false, registering nothing, for
  // another number.
  virtual bool setPlatformAppKeyAppSecretRedirectURL(std::int64_t platformType,
                                                     const std::string& appKey,
                                                     const std::optional<std::string>& appSecret,
                                                     const std::string& redirectURL);
  // Whether `url` is a registered platform's callback: its scheme is one of
  // the platform's callback schemes (compared without regard to case).
  virtual bool handleOpenURL(const std::string& url);

  virtual void shareToPlatformMessageObjectCurrentViewControllerCompletion(
      std::int64_t platformType, const SocialMessageObject& message,
      const std::shared_ptr<UIViewController>& presenting, SocialShareCompletion completion);
  virtual void getUserInfoWithPlatformCurrentViewControllerCompletion(
      std::int64_t platformType, const std::shared_ptr<UIViewController>& presenting,
      SocialUserInfoCompletion completion);

  bool isLogOn() const { return logOn_; }
  bool hasAppKey() const { return appKey_.has_value(); }
  // In order of registration.
  const std::vector<SocialPlatformRegistration>& registrations() const { return registrations_; }
  // What the platform panel offers: each registered platform followed by the
  // platforms derived from it (2 and 3 after 1, 5 after 4).
  std::vector<std::int64_t> availablePlatforms() const;

  // The client of a registered platform's app (0, 1 or 4), which also serves
  // the platforms derived from it; nullptr removes it.
  void setPlatformClient(std::int64_t registeredPlatform,
                         std::shared_ptr<SocialPlatformClient> client);

 private:
  void log(const std::string& line) const;
  const SocialPlatformRegistration* registrationFor(std::int64_t platformType) const;
  // The client for a request, or the error that ends it.
  std::shared_ptr<SocialPlatformClient> clientFor(std::int64_t platformType,
                                                  std::optional<SocialError>& error) const;

  bool logOn_ = false;
  std::optional<std::string> appKey_;
  std::vector<SocialPlatformRegistration> registrations_;
  std::map<std::int64_t, std::shared_ptr<SocialPlatformClient>> clients_;
};
