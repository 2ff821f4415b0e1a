#pragma once

#include <memory>

#include "platform/corelocation/CLAuthorizationStatus.h"
#include "platform/corelocation/CLError.h"
#include "platform/corelocation/CLLocation.h"
#include "platform/corelocation/CLLocationManagerDelegate.h"

// Starts and stops location updates and reports them to its delegate on the
// main thread. Must be owned by a shared_ptr (std::make_shared): fixes reach a
// manager only while it is alive and updating.
class CLLocationManager : public std::enable_shared_from_this<CLLocationManager> {
 public:
  CLLocationManager() = default;
  CLLocationManager(const CLLocationManager&) = delete;
  CLLocationManager& operator=(const CLLocationManager&) = delete;

  // On when a position source is configured.
  static bool locationServicesEnabled();
  static CLAuthorizationStatus authorizationStatus();

  std::weak_ptr<CLLocationManagerDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate);
  CLLocationAccuracy desiredAccuracy() const { return desiredAccuracy_; }
  void setDesiredAccuracy(CLLocationAccuracy accuracy) { desiredAccuracy_ = accuracy; }
  // Metres a fix must move from the last one reported before it is reported.
  CLLocationDistance distanceFilter() const { return distanceFilter_; }
  void setDistanceFilter(CLLocationDistance distance) { distanceFilter_ = distance; }

  // Ask the user when the matter is undecided; otherwise nothing happens.
  void requestAlwaysAuthorization();
  void requestWhenInUseAuthorization();

  void startUpdatingLocation();
  void stopUpdatingLocation();
  bool isUpdatingLocation() const { return updating_; }
  // The last fix reported, or null.
  std::shared_ptr<CLLocation> location() const { return location_; }

  // Position sources report here, on the main thread. Ignored unless updating.
  void deliverLocation(const std::shared_ptr<CLLocation>& location);
  void deliverFailure(const CLError& error);

 private:
  std::weak_ptr<CLLocationManagerDelegate> delegate_;
  CLLocationAccuracy desiredAccuracy_ = kCLLocationAccuracyBest;
  CLLocationDistance distanceFilter_ = kCLDistanceFilterNone;
  bool updating_ = false;
  std::shared_ptr<CLLocation> location_;
};
