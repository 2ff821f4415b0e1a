#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The deepest nesting of arrays and objects accepted from a file or a reply.
// Writing and copying a value recurse once per level, so a deeper document
// could overflow the stack long after it was read.
inline constexpr std::size_t kMaximumJsonDepth = 512;

// How deeply arrays and objects nest in `text`, brackets inside strings not
// counted; stops counting once past `limit`. Exact for JSON; for other text
// only an estimate, which the parser then rejects anyway.
std::size_t jsonNestingDepth(std::string_view text, std::size_t limit = kMaximumJsonDepth);

// Parses `text` without exceptions: a discarded value (is_discarded()) when it
// is not JSON or nests deeper than `maximumDepth`.
nlohmann::json parseJson(std::string_view text, std::size_t maximumDepth = kMaximumJsonDepth);

}  // namespace platform
