#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The application package: the folders in which resources are looked up.
class NSBundle {
 public:
  // Looks beside the executable (and in its resources/ folder), in the build
  // tree's resources folder, and in the install prefix's share folder.
  static std::shared_ptr<NSBundle> mainBundle();
  // Replaces the main bundle (tests) and answers the one it replaced; nullptr
  // restores the default one.
  static std::shared_ptr<NSBundle> setMainBundle(std::shared_ptr<NSBundle> bundle);

  explicit NSBundle(std::vector<std::filesystem::path> searchDirectories);

  // The path of the regular file "name.type" in the first folder that has it;
  // absent when none has.
  std::optional<std::string> pathForResourceOfType(const std::string& name,
                                                   const std::string& type) const;

  const std::vector<std::filesystem::path>& searchDirectories() const { return searchDirectories_; }

  // The application's property list, the JSON object of the resource
  // "Info.plist.json", read once. An empty object when the bundle has none or
  // it is not a JSON object (with a log line).
  nlohmann::json infoDictionary() const;
  // One entry of it; null when absent.
  nlohmann::json objectForInfoDictionaryKey(const std::string& key) const;

 private:
  std::vector<std::filesystem::path> searchDirectories_;
  mutable std::once_flag infoLoaded_;
  mutable nlohmann::json info_ = nlohmann::json::object();
};
