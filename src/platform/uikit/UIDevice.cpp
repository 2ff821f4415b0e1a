#include "UIDevice.h"

#include <cstdlib>

std::shared_ptr<UIDevice> UIDevice::currentDevice() {
  static const auto device = std::make_shared<UIDevice>();
  return device;
}

float versionFloatValue(const std::string& version) {
  return std::strtof(version.c_str(), nullptr);
}
