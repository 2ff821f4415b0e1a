#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

// The user-defaults store. Values are numbers (doubles) and texts; the store
// lives in a JSON object in one file, rewritten atomically after every change.
class NSUserDefaults {
 public:
  using Object = std::variant<double, std::string>;

  // The standard store: weather-app/defaults.json under the XDG config folder.
  static std::shared_ptr<NSUserDefaults> standardUserDefaults();
  // Points the standard store at another folder (tests); the next
  // standardUserDefaults() reads from there.
  static void resetStandardUserDefaults(const std::filesystem::path& folder);
  static std::filesystem::path defaultFolder();
  // The folder the standard store reads from now.
  static std::filesystem::path standardFolderPath();

  explicit NSUserDefaults(std::filesystem::path file);

  // 0 for an absent key or one that holds no number.
  float floatForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  std::optional<Object> objectForKey(const std::string& key) const;
  std::optional<std::string> stringForKey(const std::string& key) const;

  // An absent object removes the key.
  void setObjectForKey(const std::optional<Object>& object, const std::string& key);
  void setDoubleForKey(double value, const std::string& key);
  void removeObjectForKey(const std::string& key);

  // Writes the store to its file now. Changes are written as they are made;
  // this reports whether the last write reached the disk.
  bool synchronize();

  const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  void setAsideDamagedFile(const std::string& reason);
  bool writeLocked();

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  // Everything the file held, including entries of kinds this store does not
  // read, so that a rewrite never drops them.
  nlohmann::json values_ = nlohmann::json::object();
  bool lastWriteSucceeded_ = true;
};
