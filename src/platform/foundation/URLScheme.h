#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The scheme of a URL text: what stands before the first ":" when it is a
// scheme as RFC 3986 has it (a letter, then letters, digits, "+", "-" or ".");
// none otherwise.
std::optional<std::string> schemeOfURL(std::string_view url);

// Schemes compare without regard to ASCII case.
bool schemesEqual(std::string_view a, std::string_view b);

}  // namespace platform
