#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/corelocation/CLLocation.h"

// A place found by the geocoder. Its fields are read from its address
// dictionary, so that `name` always equals the dictionary's "Name" entry.
class CLPlacemark {
 public:
  // Fields from the text entries "Name", "City" (locality), "State"
  // (administrative area) and "Country"; an entry that is missing or not a
  // text leaves its field absent.
  explicit CLPlacemark(nlohmann::json addressDictionary,
                       std::shared_ptr<CLLocation> location = nullptr);

  // A placemark whose dictionary holds the fields given.
  static std::shared_ptr<CLPlacemark> placemarkWithFields(
      std::optional<std::string> name, std::optional<std::string> locality,
      std::optional<std::string> administrativeArea = std::nullopt,
      std::optional<std::string> country = std::nullopt,
      std::shared_ptr<CLLocation> location = nullptr);

  const std::optional<std::string>& name() const { return name_; }
  const std::optional<std::string>& locality() const { return locality_; }
  const std::optional<std::string>& administrativeArea() const { return administrativeArea_; }
  const std::optional<std::string>& country() const { return country_; }
  const nlohmann::json& addressDictionary() const { return addressDictionary_; }
  const std::shared_ptr<CLLocation>& location() const { return location_; }

 private:
  nlohmann::json addressDictionary_;
  std::shared_ptr<CLLocation> location_;
  std::optional<std::string> name_;
  std::optional<std::string> locality_;
  std::optional<std::string> administrativeArea_;
  std::optional<std::string> country_;
};
