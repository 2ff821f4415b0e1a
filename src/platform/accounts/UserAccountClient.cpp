#include "platform/accounts/UserAccountClient.h"

#include <mutex>
#include <optional>

namespace {

struct Configuration {
  std::string applicationId;
  std::string clientKey;
};

std::mutex& configurationMutex() {
  static std::mutex mutex;
  return mutex;
}

// Read by request threads, so guarded.
std::optional<Configuration>& configuration() {
  static std::optional<Configuration> slot;
  return slot;
}

}  // namespace

void UserAccountClient::setApplicationIdClientKey(const std::string& applicationId,
                                                  const std::string& clientKey) {
  std::lock_guard lock(configurationMutex());
  configuration() = Configuration{applicationId, clientKey};
}

bool UserAccountClient::isConfigured() {
  std::lock_guard lock(configurationMutex());
  return configuration().has_value();
}

std::string UserAccountClient::applicationId() {
  std::lock_guard lock(configurationMutex());
  return configuration() ? configuration()->applicationId : std::string();
}

std::string UserAccountClient::clientKey() {
  std::lock_guard lock(configurationMutex());
  return configuration() ? configuration()->clientKey : std::string();
}
