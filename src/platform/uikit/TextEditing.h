#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Code points of a UTF-8 text. Each ill-formed part (an overlong form, a
// surrogate, a byte that starts no sequence, a sequence cut short) stands
// for one U+FFFD, as Unicode recommends.
std::vector<char32_t> decodeUtf8(std::string_view utf8);
// Appends `c` in UTF-8; a surrogate or a value past U+10FFFF as U+FFFD.
void appendUtf8(std::string& out, char32_t c);

// Splits a text into the keystrokes that would type it, one character each;
// each ill-formed part is one keystroke of its own.
std::vector<std::string> utf8Characters(std::string_view utf8);

// What the delete key does: removes the last character (of ill-formed text,
// the last byte). Answers whether anything was removed.
bool deleteLastCharacter(std::string& text);

}  // namespace platform
