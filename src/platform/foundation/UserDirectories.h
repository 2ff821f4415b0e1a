#pragma once

#include <filesystem>

namespace platform {

// The user's home folder: $HOME, else the password database's entry.
std::filesystem::path homeDirectory();

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::filesystem::path configDirectory();

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::filesystem::path dataDirectory();

// The documents folder: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line of
// user-dirs.dirs in the config folder, else ~/Documents.
std::filesystem::path documentsDirectory();

}  // namespace platform
