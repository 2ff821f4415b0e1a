#pragma once

#include <string>

// Codes of the location platform's errors.
enum CLErrorCode : int {
  kCLErrorLocationUnknown = 0,
  kCLErrorDenied = 1,
  kCLErrorNetwork = 2,
  kCLErrorGeocodeFoundNoResult = 8,
};

// An error of the location platform: its domain is always "kCLErrorDomain".
class CLError {
 public:
  explicit CLError(int code) : code_(code) {}

  int code() const { return code_; }
  std::string domain() const { return "kCLErrorDomain"; }
  std::string localizedDescription() const;
  // As the platform prints an error: domain, code and description.
  std::string description() const;

  bool operator==(const CLError&) const = default;

 private:
  int code_;
};
