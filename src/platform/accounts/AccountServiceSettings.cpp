#include "platform/accounts/AccountServiceSettings.h"

#include <BuildSettings.h>

#include <mutex>

#include "platform/accounts/CurrentUserStore.h"

namespace {

struct State {
  std::mutex mutex;
  std::optional<AccountServiceSettings> replaced;
  std::uint64_t generation = 0;
};

State& state() {
  static State shared;
  return shared;
}

// Swaps in `settings` and answers what was there before.
std::optional<AccountServiceSettings> replace(std::optional<AccountServiceSettings> settings) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::swap(s.replaced, settings);
  ++s.generation;
  return settings;
}

}  // namespace

AccountServiceSettings AccountServiceSettings::buildDefaults() {
  return AccountServiceSettings{settings::kAccountServiceBaseUrl, std::nullopt,
                                CurrentUserStore::defaultFile(),
                                HTTPSessionConfiguration::defaultConfiguration()};
}

AccountServiceSettings AccountServiceSettings::current() {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.replaced) {
      return *s.replaced;
    }
  }
  return buildDefaults();
}

std::uint64_t AccountServiceSettings::generation() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.generation;
}

ScopedAccountServiceSettings::ScopedAccountServiceSettings(AccountServiceSettings settings)
    : previous_(replace(std::move(settings))) {}

ScopedAccountServiceSettings::~ScopedAccountServiceSettings() {
  replace(std::move(previous_));
}
