#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whether `bytes` is well-formed UTF-8: shortest forms only, no surrogates,
// nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// `text` under full Unicode case folding (CaseFolding.txt's C and F
// mappings, as the platform's case-insensitive search uses): "Straße" and
// "STRASSE" both fold to "strasse". Absent when `text` is not valid UTF-8.
std::optional<std::string> foldCase(std::string_view text);

}  // namespace platform
