#pragma once

#include <sys/types.h>
#include <filesystem>
#include <string_view>

namespace platform {

// Replaces `path` with `contents` so that a reader sees the old file or the
// new one, never a mix: writes an unnamed temporary file beside it with
// `mode`, flushes it to disk, and only then names it and renames it over
// `path`, so a crash while writing leaves nothing behind. A symbolic link is
// written through: its final target is replaced and the link kept. Creates
// missing parent folders. Returns false (and leaves `path` as it was) when any
// step fails.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         mode_t mode = 0644);

// Removes what an interrupted write of `path` may have left beside its
// target: files named like its temporaries. Other files are not touched.
void removeStaleTemporaries(const std::filesystem::path& path);

}  // namespace platform
