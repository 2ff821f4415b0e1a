/*
 * Builds geocoder placemarks from an address dictionary held as JSON. Each field is read from a
 * fixed text key of that dictionary. Building from fields goes the other way, writing the keys
 * first and then reading them back through the same constructor.
 */
#include "platform/corelocation/CLPlacemark.h"

namespace {

std::optional<std::string> textEntry(const nlohmann::json& dictionary, const char* key) {
  if (!dictionary.is_object()) {
    return std::nullopt;
  }
  const auto entry = dictionary.find(key);
  // A missing key or a non-text value, such as "City": 5, gives an absent field.
  if (entry == dictionary.end() || !entry->is_string()) {
    return std::nullopt;
  }
  return entry->get<std::string>();
}

}  // namespace

CLPlacemark::CLPlacemark(nlohmann::json addressDictionary, std::shared_ptr<CLLocation> location)
    : addressDictionary_(addressDictionary.is_object() ? std::move(addressDictionary)
                                                       : nlohmann::json::object()),
      location_(std::move(location)),
      name_(textEntry(addressDictionary_, "Name")),
      locality_(textEntry(addressDictionary_, "City")),
      administrativeArea_(textEntry(addressDictionary_, "State")),
      country_(textEntry(addressDictionary_, "Country")) {}

std::shared_ptr<CLPlacemark> CLPlacemark::placemarkWithFields(
    std::optional<std::string> name, std::optional<std::string> locality,
    std::optional<std::string> administrativeArea, std::optional<std::string> country,
    std::shared_ptr<CLLocation> location) {
  auto dictionary = nlohmann::json::object();
  // Takes the optional by reference so its text can be moved into the dictionary; absent fields
  // add no key and so read back as absent.
  const auto put = [&dictionary](const char* key, std::optional<std::string>& value) {
    if (value) {
      dictionary[key] = std::move(*value);
    }
  };
  put("Name", name);
  put("City", locality);
  put("State", administrativeArea);
  put("Country", country);
  return std::make_shared<CLPlacemark>(std::move(dictionary), std::move(location));
}
