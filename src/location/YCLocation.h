#pragma once

#include <memory>

#include "platform/corelocation/CLLocation.h"
#include "platform/corelocation/CLLocationCoordinate2D.h"

// Conversions between the WGS-84 datum of location fixes ("Earth"), the GCJ-02
// datum of Chinese maps ("Mars") and Baidu's BD-09 ("Baidu"). Every operation
// is done in the order written, each rounded to double on its own, so results
// agree to the last digit wherever the maths library does.

// WGS-84 to GCJ-02. A position outside the converted area comes back unchanged.
CLLocationCoordinate2D coordinateMarsFromEarth(CLLocationCoordinate2D earth);
// GCJ-02 to BD-09 and back, for any input; the round trip is not exact.
CLLocationCoordinate2D coordinateBaiduFromMars(CLLocationCoordinate2D mars);
CLLocationCoordinate2D coordinateMarsFromBaidu(CLLocationCoordinate2D baidu);

// The two series of the GCJ-02 offset, of the shifted longitude x and the
// shifted latitude y.
double marsLatitudeSeries(double x, double y);
double marsLongitudeSeries(double x, double y);

// A new location with the converted coordinate and the receiver's altitude,
// accuracies, course, speed and timestamp; never the receiver itself.
std::shared_ptr<CLLocation> locationMarsFromEarth(const CLLocation& location);
// GCJ-02 to WGS-84 has no conversion: always null.
std::shared_ptr<CLLocation> locationEarthFromMars(const CLLocation& location);
std::shared_ptr<CLLocation> locationBaiduFromMars(const CLLocation& location);
std::shared_ptr<CLLocation> locationMarsFromBaidu(const CLLocation& location);
