#pragma once

#include <chrono>

#include "platform/corelocation/CLLocationCoordinate2D.h"

using CLLocationDistance = double;
using CLLocationAccuracy = double;
using CLLocationDirection = double;
using CLLocationSpeed = double;

inline constexpr CLLocationAccuracy kCLLocationAccuracyBest = -1.0;
inline constexpr CLLocationDistance kCLDistanceFilterNone = -1.0;

// One reported position with its accuracies, course, speed and time. Immutable.
class CLLocation {
 public:
  using Timestamp = std::chrono::system_clock::time_point;

  // The platform's initWithLatitude:longitude: the altitude is 0, the
  // horizontal accuracy 0, the vertical accuracy, course and speed -1 (unknown),
  // and the time is now.
  CLLocation(CLLocationDegrees latitude, CLLocationDegrees longitude);
  CLLocation(CLLocationCoordinate2D coordinate, CLLocationDistance altitude,
             CLLocationAccuracy horizontalAccuracy, CLLocationAccuracy verticalAccuracy,
             CLLocationDirection course, CLLocationSpeed speed, Timestamp timestamp);

  CLLocationCoordinate2D coordinate() const { return coordinate_; }
  CLLocationDistance altitude() const { return altitude_; }
  CLLocationAccuracy horizontalAccuracy() const { return horizontalAccuracy_; }
  CLLocationAccuracy verticalAccuracy() const { return verticalAccuracy_; }
  CLLocationDirection course() const { return course_; }
  CLLocationSpeed speed() const { return speed_; }
  Timestamp timestamp() const { return timestamp_; }

  // Great-circle distance in metres on a sphere of the Earth's mean radius.
  CLLocationDistance distanceFromLocation(const CLLocation& other) const;

 private:
  CLLocationCoordinate2D coordinate_;
  CLLocationDistance altitude_;
  CLLocationAccuracy horizontalAccuracy_;
  CLLocationAccuracy verticalAccuracy_;
  CLLocationDirection course_;
  CLLocationSpeed speed_;
  Timestamp timestamp_;
};

namespace platform {

// Great-circle distance in metres between two coordinates.
double greatCircleDistance(CLLocationCoordinate2D a, CLLocationCoordinate2D b);

}  // namespace platform
