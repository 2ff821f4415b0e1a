#pragma once

#include <memory>

#include "ScopedOverride.h"
#include "platform/share/SocialManager.h"

namespace platform {

// For one test: a fresh shared share-kit manager (or the one given); the
// previous one comes back when it goes.
class ScopedSocialManager {
 public:
  explicit ScopedSocialManager(std::shared_ptr<SocialManager> manager = nullptr)
      : manager_(manager ? std::move(manager) : std::make_shared<SocialManager>()),
        scope_(manager_) {}

  const std::shared_ptr<SocialManager>& manager() const { return manager_; }

 private:
  std::shared_ptr<SocialManager> manager_;
  ScopedOverride<std::shared_ptr<SocialManager>, &SocialManager::setDefaultManager> scope_;
};

}  // namespace platform
