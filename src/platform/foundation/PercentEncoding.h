#pragma once

#include <optional>
#include <string>
#include <string_view>

// Percent escaping of a text as one query value, in UTF-8: every byte other
// than an ASCII letter, an ASCII digit, '-', '.', '_' or '~' becomes '%'
// followed by two upper-case hexadecimal digits.
std::string stringByAddingPercentEncoding(std::string_view text);

// The inverse. Absent when a '%' is not followed by two hexadecimal digits or
// when the decoded bytes are not valid UTF-8.
std::optional<std::string> stringByRemovingPercentEncoding(std::string_view text);
