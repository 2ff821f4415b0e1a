// The offline reverse geocoder's places file: any text parses, and every
// place kept has a name and a valid position; a place of China has a reach
// within bounds, a place abroad names nothing.
#include <cmath>

#include "FuzzInput.h"
#include "platform/corelocation/Gazetteer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto gazetteer = platform::Gazetteer::parse(fuzz::textOf(data, size));
  for (const auto& place : gazetteer.places()) {
    fuzz::require(!place.name.empty(), "a place has a name");
    fuzz::require(
        std::abs(place.coordinate.latitude) <= 90 && std::abs(place.coordinate.longitude) <= 180,
        "a place has a valid position");
    fuzz::require(place.abroad || (place.reach >= platform::Gazetteer::kMinimumReach &&
                                   place.reach <= platform::Gazetteer::kMaximumReach),
                  "a place of China has a reach within bounds");
  }
  for (const auto& coordinate : {CLLocationCoordinate2D{39.9, 116.4}, CLLocationCoordinate2D{0, 0},
                                 CLLocationCoordinate2D{-90, 180}}) {
    if (const auto* place = gazetteer.placeAt(coordinate)) {
      fuzz::require(!place->name.empty() && !place->abroad,
                    "a place found is a named place of China");
    }
  }
  return 0;
}
