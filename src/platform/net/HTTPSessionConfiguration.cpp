#include "HTTPSessionConfiguration.h"

#include <mutex>

namespace {

std::mutex& defaultMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<HTTPSessionConfiguration>& replacedDefault() {
  static std::optional<HTTPSessionConfiguration> configuration;
  return configuration;
}

}  // namespace

HTTPSessionConfiguration HTTPSessionConfiguration::defaultConfiguration() {
  std::lock_guard lock(defaultMutex());
  return replacedDefault().value_or(HTTPSessionConfiguration{});
}

void HTTPSessionConfiguration::setDefaultConfiguration(
    std::optional<HTTPSessionConfiguration> configuration) {
  std::lock_guard lock(defaultMutex());
  replacedDefault() = configuration;
}
