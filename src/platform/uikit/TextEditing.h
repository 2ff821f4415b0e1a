#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Code points of a UTF-8 text; a malformed byte stands for U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t c);

// Splits a text into the keystrokes that would type it, one character each.
std::vector<std::string> utf8Characters(std::string_view utf8);

// What the delete key does: removes the last character. Answers whether
// anything was removed.
bool deleteLastCharacter(std::string& text);

}  // namespace platform
