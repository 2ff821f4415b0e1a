#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelocation/CLLocationCoordinate2D.h"
#include "platform/corelocation/PointIndex.h"

namespace platform {

struct GazetteerPlace {
  std::string name;      // the county-level place
  std::string locality;  // its city, as the city list names it
  std::string province;
  CLLocationCoordinate2D coordinate;  // WGS-84
  double reach = 0.0;                 // metres around it that it names
};

// The places of the offline reverse geocoder and the index to find the
// nearest. Places lie far closer together in the east than in the west, so a
// fixed radius either leaves the western plateaus bare or names the sea off
// the east coast. Instead each place names the points up to 2.5 times the
// distance to its nearest neighbour (at least 30 km, at most 450 km).
class Gazetteer {
 public:
  static constexpr double minimumReach = 30'000.0;
  static constexpr double maximumReach = 450'000.0;
  static constexpr double reachPerNeighbourDistance = 2.5;

  explicit Gazetteer(std::vector<GazetteerPlace> places);

  // A header line, then one place a line: name, locality, province, latitude,
  // longitude, separated by tabs. Lines without a name or a valid position
  // are left out.
  static Gazetteer parse(std::string_view text);
  // None when the file cannot be read.
  static std::optional<Gazetteer> load(const std::filesystem::path& file);

  // The nearest place, if the point lies within its reach; otherwise null.
  const GazetteerPlace* placeAt(CLLocationCoordinate2D coordinate) const;

  const std::vector<GazetteerPlace>& places() const { return places_; }

 private:
  static std::vector<CLLocationCoordinate2D> positionsOf(const std::vector<GazetteerPlace>& places);
  void computeReaches();

  std::vector<GazetteerPlace> places_;
  PointIndex index_;
};

}  // namespace platform
