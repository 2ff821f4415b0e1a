#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/net/HTTPSessionConfiguration.h"

// Where and how the client reaches the account service and keeps its current
// user. The process starts with the build's base URL, the system's trusted
// certificates and the default store file.
struct AccountServiceSettings {
  std::string baseURL;
  // A PEM file whose certificates are the only ones trusted; none: the
  // system's.
  std::optional<std::string> caFile;
  std::filesystem::path currentUserFile;
  HTTPSessionConfiguration configuration;

  static AccountServiceSettings buildDefaults();
  // Any thread.
  static AccountServiceSettings current();
  // Replaces the process-wide settings (tests: a loopback service, a test CA,
  // a temporary store; none: the build's defaults) and answers what it
  // replaced.
  static std::optional<AccountServiceSettings> setCurrent(
      std::optional<AccountServiceSettings> settings);
  // Counts replacements: the client reads its current user again after one,
  // as after a restart.
  static std::uint64_t generation();
};
