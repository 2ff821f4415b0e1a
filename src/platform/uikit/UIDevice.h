#pragma once

#include <memory>
#include <string>

// The device the app runs on. The stand-in platform reports the version of
// the phone platform whose behaviour it reproduces.
class UIDevice {
 public:
  static std::shared_ptr<UIDevice> currentDevice();

  const std::string& systemVersion() const { return systemVersion_; }
  // Tests exercise code paths of older platform versions.
  void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }

 private:
  std::string systemVersion_ = "8.2";
};

// The leading decimal number of a version text, as NSString's floatValue reads
// it ("8.2" -> 8.2f, "10.3.1" -> 10.3f, "" -> 0).
float versionFloatValue(const std::string& version);
