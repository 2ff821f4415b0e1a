#pragma once

#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace platform {

// Replaces `path` with `contents` so that a reader sees the old file or the
// new one, never a mix: writes a temporary file beside it with `mode`, flushes
// it to disk and renames it over `path`. Creates missing parent folders.
// Returns false (and leaves `path` as it was) when any step fails.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         mode_t mode = 0644);

}  // namespace platform
