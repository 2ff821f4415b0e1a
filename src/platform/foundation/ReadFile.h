#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The whole contents of a file, byte for byte; absent when it cannot be
// opened or read (a folder, a missing file, no permission).
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace platform
