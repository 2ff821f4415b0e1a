/*
 * Holds the process-wide replacement for the default configuration in a process slot, which every
 * new client reads through defaultConfiguration.
 */
#include "platform/net/HTTPSessionConfiguration.h"

#include <utility>

#include "platform/foundation/ProcessSlot.h"

namespace {

platform::ProcessSlot<std::optional<HTTPSessionConfiguration>>& replacedDefault() {
  static platform::ProcessSlot<std::optional<HTTPSessionConfiguration>> configuration;
  return configuration;
}

}  // namespace

HTTPSessionConfiguration HTTPSessionConfiguration::defaultConfiguration() {
  // With nothing stored, the built-in limits of a value-initialised configuration apply.
  return replacedDefault().get().value_or(HTTPSessionConfiguration{});
}

std::optional<HTTPSessionConfiguration> HTTPSessionConfiguration::setDefaultConfiguration(
    std::optional<HTTPSessionConfiguration> configuration) {
  return replacedDefault().set(std::move(configuration));
}
