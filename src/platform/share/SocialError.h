#pragma once

#include <cstdint>
#include <string>

// Codes of the share kit's errors.
enum SocialErrorCode : std::int64_t {
  SocialErrorCode_UnknownPlatform = 2000,
  SocialErrorCode_NotRegistered = 2001,
  SocialErrorCode_ClientNotInstalled = 2008,
  SocialErrorCode_Failed = 2010,
};

// An error of the share kit, in its own domain.
struct SocialError {
  std::int64_t code = SocialErrorCode_Failed;
  std::string localizedDescription;

  static constexpr const char* kDomain = "SocialShareErrorDomain";

  // As the platform prints an error: domain, code and description.
  std::string description() const {
    return std::string("Error Domain=") + kDomain + " Code=" + std::to_string(code) + " \"" +
           localizedDescription + "\"";
  }
  bool operator==(const SocialError&) const = default;
};
