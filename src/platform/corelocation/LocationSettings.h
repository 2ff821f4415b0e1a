#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/corelocation/CLLocationCoordinate2D.h"

namespace platform {

// The machine's location settings, in place of a phone's location hardware
// and its settings screen:
// - WEATHER_LOCATION="latitude,longitude" (WGS-84 degrees) turns location
//   services on with that simulated position; "off" turns them off. When the
//   variable is unset, "latitude" and "longitude" of the settings file count.
// - WEATHER_LOCATION_PERMISSION=allow|deny answers the permission prompt;
//   when unset, "permission" of the settings file does; when neither does, the
//   prompt waits for the window.
// The settings file is weather-app/location.json in the XDG config folder.
struct LocationSettings {
  std::optional<CLLocationCoordinate2D> position;
  std::optional<bool> permissionAnswer;

  static std::filesystem::path file();
  // Reads the environment and the settings file.
  static LocationSettings load();
  // The rules of load() on given texts; absent means unset or no file.
  static LocationSettings parse(const std::optional<std::string>& positionVariable,
                                const std::optional<std::string>& permissionVariable,
                                const std::optional<std::string>& fileText);
};

}  // namespace platform
