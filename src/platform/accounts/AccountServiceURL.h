#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The base URL of the account service: https://host[:port][/path], or
// http://host[:port][/path] when the host is a loopback address (127.0.0.0/8,
// [::1] or localhost). No user info, query or fragment. The build checks the
// same form when it is configured.
class AccountServiceURL {
 public:
  // None when `text` is not of that form; the scheme is not judged here.
  static std::optional<AccountServiceURL> parse(std::string_view text);

  bool isSecure() const { return secure_; }
  bool isLoopback() const;
  // Whether the client may send a password there.
  bool isAllowed() const { return secure_ || isLoopback(); }

  // As written: a name, an IPv4 address or a bracketed IPv6 address.
  const std::string& host() const { return host_; }
  std::uint16_t port() const { return port_; }
  // Without a trailing slash; empty for the root.
  const std::string& path() const { return path_; }

  // The URL of an endpoint below the base, `endpoint` starting with "/".
  std::string urlFor(std::string_view endpoint) const;

 private:
  bool secure_ = false;
  std::string host_;
  std::uint16_t port_ = 0;
  std::string path_;
};
