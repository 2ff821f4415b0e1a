#pragma once

using CLLocationDegrees = double;

// A position in decimal degrees, north and east positive.
struct CLLocationCoordinate2D {
  CLLocationDegrees latitude = 0.0;
  CLLocationDegrees longitude = 0.0;
};

inline CLLocationCoordinate2D CLLocationCoordinate2DMake(CLLocationDegrees latitude,
                                                         CLLocationDegrees longitude) {
  return CLLocationCoordinate2D{latitude, longitude};
}
