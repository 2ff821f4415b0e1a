/*
 * Builds immutable location fixes and measures the distance between them. The haversine formula is
 * used on a sphere with a mean Earth radius in metres.
 */
#include "platform/corelocation/CLLocation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CLLocation::CLLocation(CLLocationDegrees latitude, CLLocationDegrees longitude)
    : CLLocation(CLLocationCoordinate2DMake(latitude, longitude), 0.0, 0.0, -1.0, -1.0, -1.0,
                 std::chrono::system_clock::now()) {}

CLLocation::CLLocation(CLLocationCoordinate2D coordinate, CLLocationDistance altitude,
                       CLLocationAccuracy horizontalAccuracy, CLLocationAccuracy verticalAccuracy,
                       CLLocationDirection course, CLLocationSpeed speed, Timestamp timestamp)
    : coordinate_(coordinate),
      altitude_(altitude),
      horizontalAccuracy_(horizontalAccuracy),
      verticalAccuracy_(verticalAccuracy),
      course_(course),
      speed_(speed),
      timestamp_(timestamp) {}

CLLocationDistance CLLocation::distanceFromLocation(const CLLocation& other) const {
  return platform::greatCircleDistance(coordinate_, other.coordinate_);
}

namespace platform {

double greatCircleDistance(CLLocationCoordinate2D a, CLLocationCoordinate2D b) {
  // Mean Earth radius in metres.
  constexpr double kEarthRadius = 6371008.8;
  constexpr double kRadians = std::numbers::pi / 180.0;
  const double lat1 = a.latitude * kRadians;
  const double lat2 = b.latitude * kRadians;
  const double sinLat = std::sin((lat2 - lat1) / 2.0);
  const double sinLon = std::sin((b.longitude - a.longitude) * kRadians / 2.0);
  // Haversine term. E.g. two points one degree of latitude apart on the same meridian give
  // sin²(0.5°) here and about 111,195 m as the result.
  const double h = sinLat * sinLat + std::cos(lat1) * std::cos(lat2) * sinLon * sinLon;
  // The min keeps rounding from pushing h above 1 for nearly antipodal points, where asin would
  // return NaN.
  return 2.0 * kEarthRadius * std::asin(std::sqrt(std::min(1.0, h)));
}

}  // namespace platform
