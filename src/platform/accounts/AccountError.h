#pragma once

#include <cstdint>
#include <string>

#include "platform/net/HTTPError.h"

// Why a sign-up or a log-in failed. A refusal of the account service carries
// the service's own code and message (125, 202, 210, ...). Every failure to
// get a usable answer carries a negative code of the client's own, so the two
// never collide:
//
//   code    constant               when
//   -1000   kBadURL                the base URL is not https://host[:port][/path]
//   -1001.. (HTTPError's codes)    time-out, no host, no connection, TLS failure, ...
//   -1011   kBadServerResponse     a status that is neither success nor a refusal
//   -1017   kCannotParseResponse   a success whose body is not the expected object
//   -1022   kInsecureConnection    plain HTTP to a host that is not loopback
//   -2000   kNotConfigured         no application ID and client key were given
struct AccountError {
  static constexpr std::int64_t kBadURL = HTTPError::kBadURL;
  static constexpr std::int64_t kBadServerResponse = HTTPError::kBadServerResponse;
  static constexpr std::int64_t kCannotParseResponse = -1017;
  static constexpr std::int64_t kInsecureConnection = -1022;
  static constexpr std::int64_t kNotConfigured = -2000;

  std::int64_t code = HTTPError::kUnknown;
  std::string message;
};
