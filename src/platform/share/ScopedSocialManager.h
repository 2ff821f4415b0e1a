#pragma once

#include <memory>

#include "platform/share/SocialManager.h"

namespace platform {

// For one test: a fresh shared share-kit manager (or the one given); the
// previous one comes back when it goes.
class ScopedSocialManager {
 public:
  explicit ScopedSocialManager(std::shared_ptr<SocialManager> manager = nullptr);
  ~ScopedSocialManager();
  ScopedSocialManager(const ScopedSocialManager&) = delete;
  ScopedSocialManager& operator=(const ScopedSocialManager&) = delete;

  const std::shared_ptr<SocialManager>& manager() const { return manager_; }

 private:
  std::shared_ptr<SocialManager> previous_;
  std::shared_ptr<SocialManager> manager_;
};

}  // namespace platform
