#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/UIFont.h"

namespace platform {

// How the view layer breaks text into lines, measured by the process's text
// measurer, so that the lines a view records are the lines a painter with the
// same metrics shows.

// The lines of `text` in `width` points: broken at line feeds, then after
// blanks and around wide (CJK) characters; a word wider than the line is
// broken between characters. At most `maxLines` lines (0: no limit); when the
// text goes on past the last line, that line ends in "…".
std::vector<std::string> wrapText(std::string_view text, const UIFont& font, double width,
                                  long maxLines);

// The text on one line, cut at the end with "…" when it is wider than `width`.
std::string truncateText(std::string_view text, const UIFont& font, double width);

// Whether a code point takes a full em and may stand on a line by itself.
bool isWideCharacter(char32_t c);

}  // namespace platform
