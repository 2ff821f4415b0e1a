#include "platform/foundation/AtomicFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Temporaries are "<name>.tmp-" and six characters, as mkstemp makes them.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;
// As the kernel's own limit on links followed in one lookup.
constexpr int kMaximumLinkHops = 40;

bool writeAll(int fd, std::string_view contents) {
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

bool fillAndFlush(int fd, std::string_view contents, mode_t mode) {
  return fchmod(fd, mode) == 0 && writeAll(fd, contents) && fsync(fd) == 0;
}

// The file that a write of `path` replaces: `path` itself, or the last
// target of the chain of links it starts. Absent for a loop of links.
std::optional<fs::path> finalTarget(const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop < kMaximumLinkHops; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error))) {
      return current;
    }
    const fs::path target = fs::read_symlink(current, error);
    if (error) {
      return std::nullopt;
    }
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return std::nullopt;
}

std::string temporaryName(const fs::path& target) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = target.string();
  name += kTemporaryInfix;
  for (std::size_t i = 0; i < kTemporarySuffixLength; ++i) {
    name += kLetters[pick(random)];
  }
  return name;
}

// Gives the unnamed file of `fd` a temporary name; false when that cannot
// be done here (no /proc, a file system without such links).
bool linkUnnamed(int fd, const std::string& name) {
  if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
    return true;
  }
  // Without the privilege for AT_EMPTY_PATH, the descriptor's /proc entry
  // serves as a path to the same file.
  std::string self = "/proc/self/fd/";
  self += std::to_string(fd);
  return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

fs::path folderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

bool renameInto(const std::string& temporary, const fs::path& target) {
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// The file is written while it has no name; it only gets one, for the
// moment of the rename, once it is complete. Absent when this file system
// offers no unnamed files, so that the caller falls back.
std::optional<bool> writeUnnamed(const fs::path& target, std::string_view contents, mode_t mode) {
  const int fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) {
    return std::nullopt;
  }
  if (!fillAndFlush(fd, contents, mode)) {
    ::close(fd);
    return false;
  }
  std::optional<bool> result;
  for (int attempt = 0; attempt < 8 && !result; ++attempt) {
    const std::string temporary = temporaryName(target);
    if (linkUnnamed(fd, temporary)) {
      result = renameInto(temporary, target);
    } else if (errno != EEXIST) {
      break;
    }
  }
  ::close(fd);
  return result;
}

// The fallback: a named temporary from the start.
bool writeNamed(const fs::path& target, std::string_view contents, mode_t mode) {
  std::string temporary = target.string();
  temporary += kTemporaryInfix;
  temporary.append(kTemporarySuffixLength, 'X');
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    return false;
  }
  const bool ok = fillAndFlush(fd, contents, mode);
  const bool closed = ::close(fd) == 0;
  if (!ok || !closed) {
    ::unlink(temporary.c_str());
    return false;
  }
  return renameInto(temporary, target);
}

bool isTemporaryOf(const fs::path& target, const fs::path& candidate) {
  const std::string name = candidate.filename().string();
  const std::string prefix = target.filename().string() + std::string(kTemporaryInfix);
  return name.size() == prefix.size() + kTemporarySuffixLength && name.starts_with(prefix);
}

}  // namespace

bool writeFileAtomically(const fs::path& path, std::string_view contents, mode_t mode) {
  const auto target = finalTarget(path);
  if (!target) {
    return false;
  }
  std::error_code error;
  fs::create_directories(target->parent_path(), error);
  if (const auto written = writeUnnamed(*target, contents, mode)) {
    return *written;
  }
  return writeNamed(*target, contents, mode);
}

void removeStaleTemporaries(const fs::path& path) {
  const auto target = finalTarget(path);
  if (!target) {
    return;
  }
  std::error_code error;
  for (fs::directory_iterator it(folderOf(*target), error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    if (isTemporaryOf(*target, it->path()) &&
        it->symlink_status(ignored).type() == fs::file_type::regular) {
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace platform
