#pragma once

#include <filesystem>

#include "platform/corelocation/CLAuthorizationStatus.h"

namespace platform {

// The application's location permission as the platform keeps it: in a file of
// its own, apart from the application's user defaults, so that an answer
// holds across launches.
class LocationAuthorizationStore {
 public:
  // An empty path keeps the status in memory only (tests).
  explicit LocationAuthorizationStore(std::filesystem::path file = {});

  // location-authorization.json in the weather-app folder of the XDG data folder.
  static std::filesystem::path defaultFile();

  CLAuthorizationStatus status() const { return status_; }
  // Returns false when the file could not be written (the status still changes).
  bool setStatus(CLAuthorizationStatus status);

 private:
  std::filesystem::path file_;
  CLAuthorizationStatus status_ = kCLAuthorizationStatusNotDetermined;
};

}  // namespace platform
