#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

// Limits of one client's requests. Every limit is finite so that a slow,
// silent or flooding server always ends in a failure.
struct HTTPSessionConfiguration {
  std::chrono::milliseconds connectTimeout{10'000};
  // The whole request, connection and reply included.
  std::chrono::milliseconds timeoutInterval{20'000};
  // Largest reply body kept, after content decoding.
  std::size_t maximumBodySize = 4 * 1024 * 1024;

  // What a new client starts with: the values above unless replaced.
  static HTTPSessionConfiguration defaultConfiguration();
  // Replaces the process-wide default (tests shorten the time-outs) and
  // answers the replacement it replaced; nullopt restores the built-in one.
  static std::optional<HTTPSessionConfiguration> setDefaultConfiguration(
      std::optional<HTTPSessionConfiguration> configuration);
};
