#pragma once

#include <cstdint>
#include <string>

// Why a request ended in failure. The codes are stable and follow the
// platform's URL-loading codes, so that they never collide with a service's
// own result codes (which are positive):
//
//   code    constant                 when
//   -1      kUnknown                 any other transport fault
//   -1000   kBadURL                  malformed URL or a scheme other than http/https
//   -1001   kTimedOut                connect or total time-out
//   -1003   kCannotFindHost          host name not resolved
//   -1004   kCannotConnectToHost     connection refused or unreachable
//   -1005   kNetworkConnectionLost   connection reset or closed mid-reply, empty reply
//   -1007   kTooManyRedirects        redirect limit reached
//   -1011   kBadServerResponse       status outside 200-299 (statusCode holds it);
//                                    a reply that is not HTTP/1.x (garbage,
//                                    HTTP/0.9), a malformed or oversized head, a
//                                    redirect to an unusable URL
//   -1015   kCannotDecodeRawData     broken gzip or deflate encoding
//   -1016   kCannotDecodeContentData content type outside the accepted set
//   -1103   kDataLengthExceedsMaximum body larger than the configured cap
//   -1200   kSecureConnectionFailed  TLS handshake or certificate failure
//   3840    kInvalidJSON             body is not JSON
struct HTTPError {
  static constexpr std::int64_t kUnknown = -1;
  static constexpr std::int64_t kBadURL = -1000;
  static constexpr std::int64_t kTimedOut = -1001;
  static constexpr std::int64_t kCannotFindHost = -1003;
  static constexpr std::int64_t kCannotConnectToHost = -1004;
  static constexpr std::int64_t kNetworkConnectionLost = -1005;
  static constexpr std::int64_t kTooManyRedirects = -1007;
  static constexpr std::int64_t kBadServerResponse = -1011;
  static constexpr std::int64_t kCannotDecodeRawData = -1015;
  static constexpr std::int64_t kCannotDecodeContentData = -1016;
  static constexpr std::int64_t kDataLengthExceedsMaximum = -1103;
  static constexpr std::int64_t kSecureConnectionFailed = -1200;
  static constexpr std::int64_t kInvalidJSON = 3840;

  std::int64_t code = kUnknown;
  std::string localizedDescription;
  // The reply's HTTP status when one arrived, else 0.
  long statusCode = 0;
};
