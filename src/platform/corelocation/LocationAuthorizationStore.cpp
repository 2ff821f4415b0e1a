/*
 * Keeps the location permission in memory and, unless the path is empty, in a JSON file of the
 * form {"status": n}. The file is read once at construction and rewritten atomically on every
 * change.
 */
#include "platform/corelocation/LocationAuthorizationStore.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/UserDirectories.h"

namespace platform {

namespace {

CLAuthorizationStatus readStatus(const std::filesystem::path& file) {
  std::ifstream in(file);
  // A missing file is the normal first-launch case: undetermined, with nothing logged.
  if (!in) {
    return kCLAuthorizationStatusNotDetermined;
  }
  // Malformed JSON yields a discarded value instead of throwing; it is not an object, so hasStatus
  // is false.
  const auto json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  const bool hasStatus =
      json.is_object() && json.contains("status") && json["status"].is_number_integer();
  // The -1 falls below the range check, so a missing or non-integer status is logged and read as
  // undetermined, just like an out-of-range one.
  const int status = hasStatus ? json["status"].get<int>() : -1;
  if (status < kCLAuthorizationStatusNotDetermined ||
      status > kCLAuthorizationStatusAuthorizedWhenInUse) {
    NSLog("Location permission file " + file.string() + " is unreadable; asking again.");
    return kCLAuthorizationStatusNotDetermined;
  }
  return static_cast<CLAuthorizationStatus>(status);
}

}  // namespace

LocationAuthorizationStore::LocationAuthorizationStore(std::filesystem::path file)
    : file_(std::move(file)) {
  if (!file_.empty()) {
    status_ = readStatus(file_);
  }
}

std::filesystem::path LocationAuthorizationStore::defaultFile() {
  return dataDirectory() / "weather-app" / "location-authorization.json";
}

bool LocationAuthorizationStore::setStatus(CLAuthorizationStatus status) {
  // Memory is updated before the write, so a failed write still changes status() for this run.
  status_ = status;
  if (file_.empty()) {
    return true;
  }
  const nlohmann::json json = {{"status", static_cast<int>(status)}};
  return writeFileAtomically(file_, json.dump() + "\n");
}

}  // namespace platform
