/*
 * Parses a base URL into scheme, host, port and path, and builds request URLs from it. Each part
 * is checked character by character against a fixed set, and anything else rejects the whole text.
 * The port defaults from the scheme, and trailing slashes are cut from the path, so that urlFor
 * can join path and endpoint directly and always writes an explicit port. isLoopback recognises
 * localhost, [::1] and any 127.x.x.x address.
 */
#include "platform/accounts/AccountServiceURL.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

bool isHostNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// Bracket contents may hold only hex digits, colons and dots.
bool isIPv6Char(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

// Characters a path segment may hold as they stand, percent escapes included.
bool isPathChar(char c) {
  static constexpr std::string_view kOthers = "-._~!$&'()*+,=:@%/";
  return std::isalnum(static_cast<unsigned char>(c)) || kOthers.find(c) != std::string_view::npos;
}

std::optional<unsigned> parseNumber(std::string_view digits, unsigned maximum) {
  // More than five digits are rejected before conversion; leading zeros pass, so "00080" reads as
  // 80.
  if (digits.empty() || digits.size() > 5) {
    return std::nullopt;
  }
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Every character must be consumed, and from_chars accepts no sign, so "+80" and "8a" both fail.
  if (error != std::errc() || end != digits.data() + digits.size() || value > maximum) {
    return std::nullopt;
  }
  return value;
}

bool isLoopbackIPv4(std::string_view host) {
  unsigned parts[4] = {};
  for (int i = 0; i < 4; ++i) {
    const auto dot = host.find('.');
    const auto part = host.substr(0, dot);
    // The first three parts must end in a dot and the fourth must not: "127.0.0" fails on an empty
    // fourth part, and "127.0.0.1.5" fails on a dot after the fourth.
    if (part.size() > 3 || (i < 3) == (dot == std::string_view::npos)) {
      return false;
    }
    const auto value = parseNumber(part, 255);
    if (!value) {
      return false;
    }
    parts[i] = *value;
    host = dot == std::string_view::npos ? std::string_view() : host.substr(dot + 1);
  }
  // Any address whose first part is 127 counts, not only 127.0.0.1.
  return parts[0] == 127;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form of std::equal returns false when the lengths differ.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Splits "host[:port]" into its parts; false when malformed.
bool parseAuthority(std::string_view authority, std::string& host, std::optional<unsigned>& port) {
  std::string_view rest;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    // close < 3 rejects "[]" and "[:]"; the kept host includes both brackets, as in "[::1]".
    if (close == std::string_view::npos || close < 3 ||
        !std::all_of(authority.begin() + 1, authority.begin() + static_cast<long>(close),
                     isIPv6Char)) {
      return false;
    }
    host = std::string(authority.substr(0, close + 1));
    rest = authority.substr(close + 1);
  } else {
    // The host runs up to the first colon; "user@host" fails because '@' is not a host character.
    const auto colon = authority.find(':');
    host = std::string(authority.substr(0, colon));
    if (host.empty() || !std::all_of(host.begin(), host.end(), isHostNameChar)) {
      return false;
    }
    rest = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
  }
  if (rest.empty()) {
    return true;
  }
  if (rest.front() != ':') {
    return false;
  }
  // Port 0 is rejected, and "host:" fails because its digits are empty.
  port = parseNumber(rest.substr(1), 65535);
  return port && *port > 0;
}

}  // namespace

std::optional<AccountServiceURL> AccountServiceURL::parse(std::string_view text) {
  AccountServiceURL url;
  constexpr std::string_view kHttps = "https://";
  constexpr std::string_view kHttp = "http://";
  if (text.substr(0, kHttps.size()) == kHttps) {
    url.secure_ = true;
    text.remove_prefix(kHttps.size());
  } else if (text.substr(0, kHttp.size()) == kHttp) {
    text.remove_prefix(kHttp.size());
  } else {
    return std::nullopt;
  }
  const auto slash = text.find('/');
  const auto authority = text.substr(0, slash);
  std::optional<unsigned> port;
  if (!parseAuthority(authority, url.host_, port)) {
    return std::nullopt;
  }
  // With no port given, https uses 443 and http uses 80.
  url.port_ = static_cast<std::uint16_t>(port.value_or(url.secure_ ? 443 : 80));
  std::string_view path = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
  // The path keeps its leading slash, and an empty path passes.
  if (!std::all_of(path.begin(), path.end(), isPathChar)) {
    return std::nullopt;
  }
  while (!path.empty() && path.back() == '/') {
    path.remove_suffix(1);
  }
  url.path_ = std::string(path);
  return url;
}

bool AccountServiceURL::isLoopback() const {
  // "localhost" matches in any case, while "[::1]" must match exactly as written.
  return equalsIgnoringCase(host_, "localhost") || host_ == "[::1]" || isLoopbackIPv4(host_);
}

std::string AccountServiceURL::urlFor(std::string_view endpoint) const {
  return std::string(secure_ ? "https://" : "http://") + host_ + ":" + std::to_string(port_) +
         path_ + std::string(endpoint);
}
