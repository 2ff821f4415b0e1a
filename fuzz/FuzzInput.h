#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The fuzzer's bytes as text, and split into fields.
namespace fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The parts of `text` between `separator`s, at most `limit` of them (the last
// keeps the rest).
std::vector<std::string_view> split(std::string_view text, char separator, std::size_t limit);

// Stops the run with a message when an expectation fails, so that libFuzzer
// keeps the input as a crash.
void require(bool holds, const char* what);

}  // namespace fuzz
