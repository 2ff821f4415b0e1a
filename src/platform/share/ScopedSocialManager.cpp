/*
 * Swaps the process-wide SocialManager for the length of one scope: the constructor saves the
 * current default and installs the given manager or a new one, and the destructor restores the
 * saved one.
 */
#include "platform/share/ScopedSocialManager.h"

namespace platform {

ScopedSocialManager::ScopedSocialManager(std::shared_ptr<SocialManager> manager)
    : previous_(SocialManager::defaultManager()),
      manager_(manager ? std::move(manager) : std::make_shared<SocialManager>()) {
  SocialManager::setDefaultManager(manager_);
}

ScopedSocialManager::~ScopedSocialManager() {
  SocialManager::setDefaultManager(previous_);
}

}  // namespace platform
