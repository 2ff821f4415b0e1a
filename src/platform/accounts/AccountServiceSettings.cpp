/*
 * Keeps an optional replacement for the account service settings in a process slot. current
 * returns the replacement or, when there is none, the build defaults. setCurrent swaps the
 * replacement and then bumps a counter that callers poll to notice changes.
 */
#include "platform/accounts/AccountServiceSettings.h"

#include <BuildSettings.h>

#include <atomic>

#include "platform/accounts/CurrentUserStore.h"
#include "platform/foundation/ProcessSlot.h"

namespace {

// Empty means nothing has been replaced, and current then builds the defaults on each call.
platform::ProcessSlot<std::optional<AccountServiceSettings>>& replaced() {
  static platform::ProcessSlot<std::optional<AccountServiceSettings>> settings;
  return settings;
}

std::atomic<std::uint64_t>& replacements() {
  static std::atomic<std::uint64_t> count{0};
  return count;
}

}  // namespace

AccountServiceSettings AccountServiceSettings::buildDefaults() {
  return AccountServiceSettings{settings::kAccountServiceBaseUrl, std::nullopt,
                                CurrentUserStore::defaultFile(),
                                HTTPSessionConfiguration::defaultConfiguration()};
}

AccountServiceSettings AccountServiceSettings::current() {
  // The value obtained from the slot is moved into the result.
  if (auto settings = replaced().get()) {
    return std::move(*settings);
  }
  return buildDefaults();
}

std::uint64_t AccountServiceSettings::generation() {
  return replacements().load();
}

// Counted after the swap, so that whoever sees the new count also sees the new
// settings.
std::optional<AccountServiceSettings> AccountServiceSettings::setCurrent(
    std::optional<AccountServiceSettings> settings) {
  auto previous = replaced().set(std::move(settings));
  // The counter grows on every call, including one that passes none to return to the defaults.
  ++replacements();
  return previous;
}
