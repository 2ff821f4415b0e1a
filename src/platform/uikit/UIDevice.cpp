#include "platform/uikit/UIDevice.h"

#include <charconv>

std::shared_ptr<UIDevice> UIDevice::currentDevice() {
  static const auto device = std::make_shared<UIDevice>();
  return device;
}

float versionFloatValue(const std::string& version) {
  // from_chars ignores the locale, which a GUI toolkit may have changed.
  float value = 0.0f;
  std::from_chars(version.data(), version.data() + version.size(), value);
  return value;
}
