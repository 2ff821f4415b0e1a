#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The application package: the folders in which resources are looked up.
class NSBundle {
 public:
  // Looks beside the executable (and in its resources/ folder), in the build
  // tree's resources folder, and in the install prefix's share folder.
  static std::shared_ptr<NSBundle> mainBundle();
  // Replaces the main bundle (tests); nullptr restores the default one.
  static void setMainBundle(std::shared_ptr<NSBundle> bundle);

  explicit NSBundle(std::vector<std::filesystem::path> searchDirectories);

  // The path of the regular file "name.type" in the first folder that has it;
  // absent when none has.
  std::optional<std::string> pathForResourceOfType(const std::string& name,
                                                   const std::string& type) const;

  const std::vector<std::filesystem::path>& searchDirectories() const {
    return searchDirectories_;
  }

 private:
  std::vector<std::filesystem::path> searchDirectories_;
};
