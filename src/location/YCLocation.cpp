/*
 * Converts coordinates between WGS-84, GCJ-02 and BD-09. For WGS-84 to GCJ-02 it shifts the point
 * to an origin, evaluates two trigonometric series and scales them into degree offsets using the
 * ellipsoid's curvature at that latitude. The BD-09 conversions take the point in polar form,
 * perturb its radius and angle slightly, and add or remove a fixed shift. The CLLocation wrappers
 * rebuild a location around the converted coordinate and carry its other fields across.
 */
#include "location/YCLocation.h"

#include <algorithm>
#include <cmath>

// This file is built with -ffp-contract=off: a fused multiply-add would round
// differently from the separate operations written here.

namespace {

constexpr double pi = 3.141592653589793;
// The bounds of the converted box; a point past any one of them comes back unchanged.
constexpr double westBound = 72.004;
constexpr double eastBound = 137.8347;
constexpr double southBound = 0.8293;
constexpr double northBound = 55.8271;
constexpr double longitudeOrigin = -105.0;
constexpr double latitudeOrigin = -35.0;
constexpr double halfTurn = 180.0;
// Used as the radius a in the longitude offset; meridianFactor is the matching a(1 − e²) for the
// latitude offset.
constexpr double semiMajorAxis = 6378245.0;
// Stored negated so that m = 1 − e²·sin²φ below is a single addition.
constexpr double negatedEccentricitySquared = -0.006693421622965943;
constexpr double meridianFactor = 6335552.717000426;  // a(1 - e²)
// A degree value times this is 3000 times its radian value, the argument of the small BD-09
// perturbations.
constexpr double baiduAngleFactor = (pi * 3000.0) / 180.0;
constexpr double baiduRadiusTerm = 0.00002;
constexpr double baiduAngleTerm = 0.000003;
constexpr double baiduLongitudeShift = 0.0065;
constexpr double baiduLatitudeShift = 0.006;

// |x| truncated to a whole number, as a 32-bit integer conversion gives it.
// NaN gives 0 and values past the integer range saturate, as on the phone's
// processor, instead of being undefined.
double wholeSize(double x) {
  if (std::isnan(x)) {
    return 0.0;
  }
  // The value is clamped to ±2147483647, truncated, then made positive: −3.7 gives 3, and 1e12
  // gives 2147483647.
  return std::fabs(std::trunc(std::clamp(x, -2147483647.0, 2147483647.0)));
}

// A bracket doubled by adding it to itself, then divided by three.
double twoThirds(double u) {
  // For example u = 30 gives 60 / 3 = 20.
  return (u + u) / 3.0;
}

std::shared_ptr<CLLocation> withCoordinate(const CLLocation& location,
                                           CLLocationCoordinate2D coordinate) {
  // Every field except the coordinate is copied from `location` into a newly made object.
  return std::make_shared<CLLocation>(coordinate, location.altitude(),
                                      location.horizontalAccuracy(), location.verticalAccuracy(),
                                      location.course(), location.speed(), location.timestamp());
}

}  // namespace

double marsLatitudeSeries(double x, double y) {
  // t = 2x is used both in the linear term and inside one sine.
  const double t = x + x;
  double r = t + (-100.0);
  r = r + (y * 3.0);
  r = r + ((y * 0.2) * y);
  r = ((x * 0.1) * y) + r;
  // With x = 11.4, trunc gives 11, so the term is √11 · 0.2 ≈ 0.663.
  r = r + (std::sqrt(wholeSize(x)) * 0.2);
  r = r + twoThirds((std::sin((x * 6.0) * pi) * 20.0) + (std::sin(t * pi) * 20.0));
  r = r + twoThirds((std::sin(y * pi) * 20.0) + (std::sin((y / 3.0) * pi) * 40.0));
  r = r + twoThirds((std::sin((y / 12.0) * pi) * 160.0) + (std::sin((y * pi) / 30.0) * 320.0));
  return r;
}

double marsLongitudeSeries(double x, double y) {
  // This series starts from x + 300 and 2y; the latitude series starts from 2x − 100 and 3y.
  double r = x + 300.0;
  r = r + (y + y);
  const double v = x * 0.1;
  r = (v * x) + r;
  r = (v * y) + r;
  r = r + (std::sqrt(wholeSize(x)) * 0.1);
  r = r + twoThirds((std::sin((x * 6.0) * pi) * 20.0) + (std::sin((x + x) * pi) * 20.0));
  r = r + twoThirds((std::sin(x * pi) * 20.0) + (std::sin((x / 3.0) * pi) * 40.0));
  r = r + twoThirds((std::sin((x / 12.0) * pi) * 150.0) + (std::sin((x / 30.0) * pi) * 300.0));
  return r;
}

CLLocationCoordinate2D coordinateMarsFromEarth(CLLocationCoordinate2D earth) {
  const double lat = earth.latitude;
  const double lon = earth.longitude;
  // NaN fails every comparison, so it goes on through the conversion.
  if (lon < westBound || lon > eastBound || lat < southBound || lat > northBound) {
    return earth;
  }
  const double x = lon + longitudeOrigin;
  const double y = lat + latitudeOrigin;
  const double sLat = marsLatitudeSeries(x, y);
  const double sLon = marsLongitudeSeries(x, y);
  const double phi = (lat / halfTurn) * pi;
  const double s = std::sin(phi);
  const double c = std::cos(phi);
  // m = 1 − e²·sin²φ, with q = √m, so q·m is m^1.5.
  const double m = (s * (s * negatedEccentricitySquared)) + 1.0;
  const double q = std::sqrt(m);
  // sLat is divided by the meridian radius of curvature a(1 − e²)/m^1.5, then turned from radians
  // into degrees.
  const double dLat = (sLat * halfTurn) / ((meridianFactor / (q * m)) * pi);
  // sLon is divided by the radius of the parallel, (a/√m)·cos φ, then turned into degrees.
  const double dLon = (sLon * halfTurn) / (((semiMajorAxis / q) * c) * pi);
  // The offsets are added to the original WGS-84 values, not to the shifted x and y.
  return CLLocationCoordinate2DMake(lat + dLat, lon + dLon);
}

CLLocationCoordinate2D coordinateBaiduFromMars(CLLocationCoordinate2D mars) {
  const double x = mars.longitude;
  const double y = mars.latitude;
  // z is the distance of (longitude, latitude) from zero, plus a small term that depends on
  // latitude.
  const double z =
      std::sqrt((y * y) + (x * x)) + (std::sin(y * baiduAngleFactor) * baiduRadiusTerm);
  // atan2 takes latitude as y and longitude as x, and a small term that depends on longitude is
  // added to the angle.
  const double theta = std::atan2(y, x) + (std::cos(x * baiduAngleFactor) * baiduAngleTerm);
  return CLLocationCoordinate2DMake((z * std::sin(theta)) + baiduLatitudeShift,
                                    (z * std::cos(theta)) + baiduLongitudeShift);
}

CLLocationCoordinate2D coordinateMarsFromBaidu(CLLocationCoordinate2D baidu) {
  // The shift is removed first and the perturbations are then evaluated at the shifted input, not
  // at the forward input, so a round trip is close but not exact.
  const double x = baidu.longitude + (-baiduLongitudeShift);
  const double y = baidu.latitude + (-baiduLatitudeShift);
  const double z =
      std::sqrt((y * y) + (x * x)) + (std::sin(y * baiduAngleFactor) * (-baiduRadiusTerm));
  const double theta = std::atan2(y, x) + (std::cos(x * baiduAngleFactor) * (-baiduAngleTerm));
  return CLLocationCoordinate2DMake(z * std::sin(theta), z * std::cos(theta));
}

std::shared_ptr<CLLocation> locationMarsFromEarth(const CLLocation& location) {
  return withCoordinate(location, coordinateMarsFromEarth(location.coordinate()));
}

std::shared_ptr<CLLocation> locationEarthFromMars(const CLLocation& /*location*/) {
  return nullptr;
}

std::shared_ptr<CLLocation> locationBaiduFromMars(const CLLocation& location) {
  return withCoordinate(location, coordinateBaiduFromMars(location.coordinate()));
}

std::shared_ptr<CLLocation> locationMarsFromBaidu(const CLLocation& location) {
  return withCoordinate(location, coordinateMarsFromBaidu(location.coordinate()));
}
