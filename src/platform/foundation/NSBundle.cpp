/*
 * Finds resource files in an ordered list of search folders and reads the application's property
 * list from them. The main bundle sits in a process-wide slot, is built lazily from the default
 * folders, and can be swapped. Each bundle parses its property list at most once and returns
 * copies of it afterwards.
 */
#include "platform/foundation/NSBundle.h"

#include <fstream>
#include <system_error>

#include "platform/foundation/NSLog.h"
#include "platform/foundation/ProcessSlot.h"

namespace {

std::filesystem::path executableDirectory() {
  std::error_code error;
  // Resolves the running executable through /proc; when that fails, only the two compiled-in
  // folders are searched.
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable.parent_path();
}

std::vector<std::filesystem::path> defaultSearchDirectories() {
  std::vector<std::filesystem::path> folders;
  if (const auto exe = executableDirectory(); !exe.empty()) {
    folders.push_back(exe);
    folders.push_back(exe / "resources");
    folders.push_back(exe.parent_path() / "share" / "weather-app");
  }
  // Build-tree and install folders come last, so a resource beside the executable takes
  // precedence.
  folders.emplace_back(WEATHER_BUILD_RESOURCES_DIR);
  folders.emplace_back(WEATHER_INSTALL_RESOURCES_DIR);
  return folders;
}

platform::ProcessSlot<std::shared_ptr<NSBundle>>& mainBundleSlot() {
  static platform::ProcessSlot<std::shared_ptr<NSBundle>> bundle(
      [] { return std::make_shared<NSBundle>(defaultSearchDirectories()); });
  return bundle;
}

}  // namespace

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
  return mainBundleSlot().get();
}

std::shared_ptr<NSBundle> NSBundle::setMainBundle(std::shared_ptr<NSBundle> bundle) {
  return mainBundleSlot().set(std::move(bundle));
}

NSBundle::NSBundle(std::vector<std::filesystem::path> searchDirectories)
    : searchDirectories_(std::move(searchDirectories)) {}

std::optional<std::string> NSBundle::pathForResourceOfType(const std::string& name,
                                                           const std::string& type) const {
  // A resource name is one file name, never a path into another folder.
  if (name.empty() || name.find('/') != std::string::npos || type.find('/') != std::string::npos) {
    return std::nullopt;
  }
  const std::string fileName = type.empty() ? name : name + "." + type;
  for (const auto& folder : searchDirectories_) {
    std::error_code error;
    const auto candidate = folder / fileName;
    // An error here, such as an unreadable folder, counts as not found and the search moves on to
    // the next folder.
    if (std::filesystem::is_regular_file(candidate, error)) {
      return candidate.string();
    }
  }
  return std::nullopt;
}

nlohmann::json NSBundle::infoDictionary() const {
  // call_once makes concurrent first calls read the file only once; a missing file leaves the
  // empty object set by the member initializer.
  std::call_once(infoLoaded_, [this] {
    const auto path = pathForResourceOfType("Info.plist", "json");
    if (!path) {
      return;
    }
    std::ifstream in(*path, std::ios::binary);
    auto info = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (info.is_object()) {
      info_ = std::move(info);
    } else {
      // Unparsable text gives a discarded value, which is not an object either, so it also lands
      // here.
      NSLog("The property list " + *path + " is not a JSON object; it is ignored.");
    }
  });
  return info_;
}

nlohmann::json NSBundle::objectForInfoDictionaryKey(const std::string& key) const {
  const auto info = infoDictionary();
  const auto found = info.find(key);
  return found == info.end() ? nlohmann::json() : *found;
}
