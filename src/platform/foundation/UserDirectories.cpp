/*
 * Finds the user's home, config, data and documents folders. It uses environment variables, the
 * password database and user-dirs.dirs, each with a fixed fallback.
 */
#include "platform/foundation/UserDirectories.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace platform {
namespace {

std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // Unset, empty and relative values are all ignored, so the caller's fallback applies.
  if (value == nullptr || value[0] != '/') {
    return std::nullopt;
  }
  return std::filesystem::path(value);
}

// user-dirs.dirs holds shell assignments such as XDG_DOCUMENTS_DIR="$HOME/Docs".
std::optional<std::filesystem::path> documentsFromUserDirs() {
  std::ifstream in(configDirectory() / "user-dirs.dirs");
  const std::string prefix = "XDG_DOCUMENTS_DIR=\"";
  std::string line;
  while (std::getline(in, line)) {
    // Lines not of the form XDG_DOCUMENTS_DIR="..." are skipped. An empty line fails the prefix
    // test before back() is reached.
    if (line.rfind(prefix, 0) != 0 || line.back() != '"') {
      continue;
    }
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    // "$HOME/Docs" becomes the home folder joined with "Docs". A bare "$HOME" or a relative value
    // is passed over, and later lines are still tried.
    if (value.rfind("$HOME/", 0) == 0) {
      return homeDirectory() / value.substr(6);
    }
    if (!value.empty() && value[0] == '/') {
      return std::filesystem::path(value);
    }
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path homeDirectory() {
  if (auto home = absoluteFromEnvironment("HOME")) {
    return *home;
  }
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  // With neither source usable, the root folder stands in as home.
  return "/";
}

std::filesystem::path configDirectory() {
  return absoluteFromEnvironment("XDG_CONFIG_HOME").value_or(homeDirectory() / ".config");
}

std::filesystem::path dataDirectory() {
  return absoluteFromEnvironment("XDG_DATA_HOME").value_or(homeDirectory() / ".local" / "share");
}

std::filesystem::path documentsDirectory() {
  if (auto fromEnvironment = absoluteFromEnvironment("XDG_DOCUMENTS_DIR")) {
    return *fromEnvironment;
  }
  return documentsFromUserDirs().value_or(homeDirectory() / "Documents");
}

}  // namespace platform
