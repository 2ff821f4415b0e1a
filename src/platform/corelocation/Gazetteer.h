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
  std::string name;      // the county-level place or city
  std::string locality;  // its city, as the city list names it
  std::string province;
  CLLocationCoordinate2D coordinate;  // WGS-84
  double reach = 0.0;                 // metres around it that it names
  // A place abroad names nothing: it marks where China ends.
  bool abroad = false;
};

// The places of the offline reverse geocoder and the index to find the
// nearest. Places lie far closer together in the east than in the west, so a
// fixed radius either leaves the western plateaus bare or names the sea off
// the east coast. Instead each place of China names the points up to 2.5
// times the distance to its nearest neighbour of China (at least 50 km, the
// coast's reach that takes in islands such as Weizhou; at most 450 km). A
// point nearer to a place abroad than to any place of China is no place of
// China.
class Gazetteer {
 public:
  static constexpr double kMinimumReach = 50'000.0;
  static constexpr double kMaximumReach = 450'000.0;
  static constexpr double kReachPerNeighbourDistance = 2.5;

  explicit Gazetteer(std::vector<GazetteerPlace> places);

  // A header line, then one place a line: name, locality, province, latitude,
  // longitude and, optionally, country, separated by tabs. A country other
  // than CN marks a place abroad. Lines without a name or a valid position
  // are left out.
  static Gazetteer parse(std::string_view text);
  // None when the file cannot be read.
  static std::optional<Gazetteer> load(const std::filesystem::path& file);

  // The nearest place, if it is a place of China and the point lies within
  // its reach; otherwise null.
  const GazetteerPlace* placeAt(CLLocationCoordinate2D coordinate) const;

  const std::vector<GazetteerPlace>& places() const { return places_; }

 private:
  static std::vector<CLLocationCoordinate2D> positionsOf(const std::vector<GazetteerPlace>& places);
  void computeReaches();

  std::vector<GazetteerPlace> places_;
  PointIndex index_;
};

}  // namespace platform
