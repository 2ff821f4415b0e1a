#pragma once

#include <optional>
#include <string>

#include "ScopedOverride.h"
#include "platform/accounts/AccountCredentials.h"
#include "platform/accounts/UserAccountClient.h"

// The account client has the given application ID and client key while alive
// (or, made without them, none: unconfigured).
class ScopedUserAccountConfiguration {
 public:
  ScopedUserAccountConfiguration(std::string applicationId, std::string clientKey)
      : scope_(AccountCredentials{std::move(applicationId), std::move(clientKey)}) {}
  ScopedUserAccountConfiguration() : scope_(std::nullopt) {}

 private:
  ScopedOverride<std::optional<AccountCredentials>, &UserAccountClient::replaceConfiguration>
      scope_;
};
