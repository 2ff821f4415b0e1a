/*
 * Builds LocationSettings from the WEATHER_LOCATION and WEATHER_LOCATION_PERMISSION variables and
 * the JSON settings file. load() only gathers the three texts and parse() applies the rules, so
 * tests can pass texts directly. A set position variable decides the position on its own, even
 * when it is invalid. A permission variable that is neither allow nor deny falls back to the
 * file's permission entry.
 */
#include "platform/corelocation/LocationSettings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/NSLog.h"
#include "platform/foundation/ReadFile.h"
#include "platform/foundation/UserDirectories.h"

namespace platform {

namespace {

constexpr const char* kPositionVariableName = "WEATHER_LOCATION";
constexpr const char* kPermissionVariableName = "WEATHER_LOCATION_PERMISSION";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  // For example, "  allow\t" gives first 2 and last 6, so substr(2, 5) is "allow".
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<double> parseNumber(std::string_view text) {
  text = trimmed(text);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole trimmed field must be a number: "39.9x" and "" are rejected, as is "+39.9", since
  // from_chars takes no leading plus sign.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<CLLocationCoordinate2D> validPosition(double latitude, double longitude) {
  // The negated comparisons also reject NaN, because every comparison with NaN is false;
  // infinities fail too.
  if (!(std::fabs(latitude) <= 90.0) || !(std::fabs(longitude) <= 180.0)) {
    return std::nullopt;
  }
  return CLLocationCoordinate2DMake(latitude, longitude);
}

std::optional<CLLocationCoordinate2D> positionFromVariable(const std::string& text) {
  // The text is split at the first comma. "39.9, 116.4" gives 39.9 and 116.4, while "1,2,3" fails
  // because "2,3" is not a whole number.
  const auto comma = text.find(',');
  if (trimmed(text) != "off" && comma != std::string::npos) {
    const auto latitude = parseNumber(std::string_view(text).substr(0, comma));
    const auto longitude = parseNumber(std::string_view(text).substr(comma + 1));
    if (latitude && longitude) {
      if (auto position = validPosition(*latitude, *longitude)) {
        return position;
      }
    }
  }
  // "off" turns services off silently; any other unusable text is logged.
  if (trimmed(text) != "off") {
    NSLog(std::string(kPositionVariableName) +
          " is not \"latitude,longitude\"; location services are off.");
  }
  return std::nullopt;
}

std::optional<bool> permissionFromText(std::string_view text) {
  text = trimmed(text);
  if (text == "allow") {
    return true;
  }
  if (text == "deny") {
    return false;
  }
  return std::nullopt;
}

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

std::filesystem::path LocationSettings::file() {
  return configDirectory() / "weather-app" / "location.json";
}

LocationSettings LocationSettings::load() {
  return parse(environment(kPositionVariableName), environment(kPermissionVariableName),
               readFile(file()));
}

LocationSettings LocationSettings::parse(const std::optional<std::string>& positionVariable,
                                         const std::optional<std::string>& permissionVariable,
                                         const std::optional<std::string>& fileText) {
  // Parsing does not throw. Invalid JSON is not an object, so it is logged and every fileEntry is
  // null.
  const auto json = fileText ? nlohmann::json::parse(*fileText, nullptr, false) : nlohmann::json();
  if (fileText && !json.is_object()) {
    NSLog("Location settings file " + file().string() + " is not a JSON object; ignored.");
  }
  const auto fileEntry = [&json](const char* key) {
    // A missing key gives a null value, so the is_number and is_string checks below are simply
    // false.
    return json.is_object() && json.contains(key) ? json[key] : nlohmann::json();
  };

  LocationSettings settings;
  if (positionVariable) {
    settings.position = positionFromVariable(*positionVariable);
  } else if (fileEntry("latitude").is_number() && fileEntry("longitude").is_number()) {
    settings.position =
        validPosition(fileEntry("latitude").get<double>(), fileEntry("longitude").get<double>());
  }
  if (permissionVariable) {
    settings.permissionAnswer = permissionFromText(*permissionVariable);
  }
  // Also reached when the variable was set but said neither allow nor deny.
  if (!settings.permissionAnswer && fileEntry("permission").is_string()) {
    settings.permissionAnswer = permissionFromText(fileEntry("permission").get<std::string>());
  }
  return settings;
}

}  // namespace platform
