/*
 * Holds the share manager and its registrations. Registering one of three platform types replaces
 * any earlier entry for that type, and each registration then stands for a group of panel
 * platforms and for callback URL schemes. A share or profile request finds its client in
 * clientFor, which fails with a SocialError coded unknown, not registered or no client, in that
 * order. Each answer, whether an error or a client's result, goes through onMainQueueOnce, so the
 * completion runs at most once, on the main queue.
 */
#include "platform/share/SocialManager.h"

#include <algorithm>
#include <atomic>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/ProcessSlot.h"
#include "platform/foundation/URLScheme.h"
#include "platform/share/SocialPlatformType.h"

namespace {

platform::ProcessSlot<std::shared_ptr<SocialManager>>& sharedSlot() {
  static platform::ProcessSlot<std::shared_ptr<SocialManager>> manager(
      [] { return std::make_shared<SocialManager>(); });
  return manager;
}

bool isRegistrable(std::int64_t platformType) {
  // Only these three types take a registration; the others are reached through them by
  // platformsThrough.
  return platformType == SocialPlatformType_Sina ||
         platformType == SocialPlatformType_WechatSession || platformType == SocialPlatformType_QQ;
}

// The platforms the panel offers for one registration, in panel order.
std::vector<std::int64_t> platformsThrough(std::int64_t registered) {
  // Example: registering WechatSession offers three panel entries, while registering Sina offers
  // only Sina.
  switch (registered) {
    case SocialPlatformType_WechatSession:
      return {SocialPlatformType_WechatSession, SocialPlatformType_WechatTimeLine,
              SocialPlatformType_WechatFavorite};
    case SocialPlatformType_QQ:
      return {SocialPlatformType_QQ, SocialPlatformType_Qzone};
    default:
      return {registered};
  }
}

std::string platformLabel(std::int64_t platformType) {
  return "platform " + std::to_string(platformType);
}

// Hands a client's answer on on the main queue, once, whichever thread it
// comes from and however often the client calls.
template <class Result>
auto onMainQueueOnce(
    std::function<void(const std::shared_ptr<const Result>&, const std::optional<SocialError>&)>
        completion) {
  // The flag is shared by every copy of the callback; exchange() lets exactly one call through,
  // even when two threads answer at once.
  auto called = std::make_shared<std::atomic<bool>>(false);
  // Asked for here, on the requesting (main) thread, so that a client's first
  // answer from its own thread never becomes the queue's owner.
  auto* queue = &platform::MainQueue::main();
  return [completion = std::move(completion), called, queue](
             const std::shared_ptr<const Result>& result, const std::optional<SocialError>& error) {
    // With no completion the first call still sets the flag, so nothing is posted.
    if (called->exchange(true) || !completion) {
      return;
    }
    // The result and error are copied into the task, so the completion never runs inside the
    // client's call.
    queue->post([completion, result, error] { completion(result, error); });
  };
}

}  // namespace

std::shared_ptr<SocialManager> SocialManager::defaultManager() {
  return sharedSlot().get();
}

std::shared_ptr<SocialManager> SocialManager::setDefaultManager(
    std::shared_ptr<SocialManager> manager) {
  return sharedSlot().set(std::move(manager));
}

void SocialManager::log(const std::string& line) const {
  if (logOn_) {
    NSLog("[SocialShare] " + line);
  }
}

void SocialManager::openLog(bool on) {
  // Logged after the switch, so turning logging on prints "log on" and turning it off prints
  // nothing.
  logOn_ = on;
  log("log on");
}

void SocialManager::setAppKey(const std::string& appKey) {
  appKey_ = appKey;
  log("application key set");
}

bool SocialManager::setPlatformAppKeyAppSecretRedirectURL(
    std::int64_t platformType, const std::string& appKey,
    const std::optional<std::string>& appSecret, const std::string& redirectURL) {
  if (!isRegistrable(platformType)) {
    log(platformLabel(platformType) + " cannot be registered; register 0, 1 or 4");
    return false;
  }
  // Re-registering moves the entry to the end: registering QQ, then Sina, then QQ again makes
  // availablePlatforms give Sina, QQ, Qzone.
  std::erase_if(registrations_,
                [&](const auto& entry) { return entry.platformType == platformType; });
  registrations_.push_back({platformType, appKey, appSecret, redirectURL});
  log(platformLabel(platformType) + " (" + platform::socialPlatformName(platformType) +
      ") registered" + (appSecret ? "" : " without a secret"));
  return true;
}

bool SocialManager::handleOpenURL(const std::string& url) {
  // A URL without a scheme matches no registration.
  const auto scheme = platform::schemeOfURL(url);
  for (const auto& registration : registrations_) {
    const auto schemes = registration.callbackSchemes();
    // The first registration, in order, that owns the scheme takes the URL.
    const bool taken = scheme && std::any_of(schemes.begin(), schemes.end(), [&](const auto& own) {
                         return platform::schemesEqual(*scheme, own);
                       });
    if (taken) {
      log("incoming URL taken by " + platformLabel(registration.platformType));
      return true;
    }
  }
  log("incoming URL taken by no registered platform");
  return false;
}

std::vector<std::int64_t> SocialManager::availablePlatforms() const {
  std::vector<std::int64_t> platforms;
  for (const auto& registration : registrations_) {
    const auto through = platformsThrough(registration.platformType);
    platforms.insert(platforms.end(), through.begin(), through.end());
  }
  return platforms;
}

void SocialManager::setPlatformClient(std::int64_t registeredPlatform,
                                      std::shared_ptr<SocialPlatformClient> client) {
  // A null client removes the entry, so later requests for that platform fail with
  // ClientNotInstalled.
  if (client) {
    clients_[registeredPlatform] = std::move(client);
  } else {
    clients_.erase(registeredPlatform);
  }
}

const SocialPlatformRegistration* SocialManager::registrationFor(std::int64_t platformType) const {
  // Looks up the registration under the type registeredPlatformFor gives; an empty result matches
  // none.
  const auto registered = platform::registeredPlatformFor(platformType);
  for (const auto& registration : registrations_) {
    if (registered && registration.platformType == *registered) {
      return &registration;
    }
  }
  return nullptr;
}

std::shared_ptr<SocialPlatformClient> SocialManager::clientFor(
    std::int64_t platformType, std::optional<SocialError>& error) const {
  if (!platform::isKnownSocialPlatform(platformType)) {
    error = SocialError{SocialErrorCode_UnknownPlatform,
                        "The share kit has no " + platformLabel(platformType)};
    return nullptr;
  }
  const auto* registration = registrationFor(platformType);
  if (!registration) {
    error = SocialError{SocialErrorCode_NotRegistered,
                        platform::socialPlatformName(platformType) + " is not registered"};
    return nullptr;
  }
  // Clients are keyed by the registered type, so one client serves every panel platform of its
  // registration.
  const auto found = clients_.find(registration->platformType);
  if (found == clients_.end()) {
    error = SocialError{SocialErrorCode_ClientNotInstalled,
                        "No " + platform::socialPlatformName(registration->platformType) +
                            " client is installed on this system"};
    return nullptr;
  }
  return found->second;
}

void SocialManager::shareToPlatformMessageObjectCurrentViewControllerCompletion(
    std::int64_t platformType, const SocialMessageObject& message,
    const std::shared_ptr<UIViewController>& presenting, SocialShareCompletion completion) {
  // The answer is built before the lookup, so even an immediate failure reaches the completion
  // later on the main queue, never inside this call.
  auto answer = onMainQueueOnce<SocialShareResponse>(std::move(completion));
  std::optional<SocialError> error;
  const auto client = clientFor(platformType, error);
  if (!client) {
    // clientFor sets error on each path that returns null.
    log("share to " + platformLabel(platformType) + " failed: " + error->localizedDescription);
    answer(nullptr, error);
    return;
  }
  log("share to " + platformLabel(platformType));
  // The client receives the platform as asked, not the registered type it was found through.
  client->shareMessage(platformType, message, presenting, answer);
}

void SocialManager::getUserInfoWithPlatformCurrentViewControllerCompletion(
    std::int64_t platformType, const std::shared_ptr<UIViewController>& presenting,
    SocialUserInfoCompletion completion) {
  // Same path as sharing: a failure is answered on the main queue, and the client's answer is
  // passed on once.
  auto answer = onMainQueueOnce<SocialUserProfile>(std::move(completion));
  std::optional<SocialError> error;
  const auto client = clientFor(platformType, error);
  if (!client) {
    log("profile from " + platformLabel(platformType) + " failed: " + error->localizedDescription);
    answer(nullptr, error);
    return;
  }
  log("profile from " + platformLabel(platformType));
  client->requestUserProfile(platformType, presenting, answer);
}
