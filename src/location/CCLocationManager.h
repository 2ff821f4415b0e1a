#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/corelocation/CLError.h"
#include "platform/corelocation/CLLocationCoordinate2D.h"
#include "platform/corelocation/CLLocationManager.h"
#include "platform/corelocation/CLLocationManagerDelegate.h"
#include "platform/corelocation/CLPlacemark.h"

class NSUserDefaults;
// The process-wide location service: on request it locates the device, takes
// the first fix in GCJ-02, reverse-geocodes it into city and address, keeps
// the last values (also in the user defaults) and answers one-shot callbacks.
// Main thread only. Must be owned by a shared_ptr (shareLocation or
// std::make_shared) so that it can be the location manager's delegate.
class CCLocationManager : public CLLocationManagerDelegate,
                          public std::enable_shared_from_this<CCLocationManager> {
 public:
  using LocationBlock = std::function<void(CLLocationCoordinate2D)>;
  using NSStringBlock = std::function<void(const std::optional<std::string>&)>;
  using ErrorBlock = std::function<void(const CLError&)>;

  // The one instance of the process, made on first use.
  static std::shared_ptr<CCLocationManager> shareLocation();
  // Tests: forgets the process-wide instance; the next shareLocation() makes
  // a fresh one that loads the remembered values again.
  static void resetShareLocationForTesting();

  // Loads the remembered position, city and address from the user defaults.
  CCLocationManager();

  // Each request holds its callback in the slot of its kind, replacing the one
  // pending there (which is then never called), and starts a locating run.
  void getLocationCoordinate(LocationBlock locationBlock);
  void getLocationCoordinateWithAddress(LocationBlock locationBlock, NSStringBlock addressBlock);
  void getAddress(NSStringBlock addressBlock);
  void getCity(std::function<void(const std::optional<std::string>&)> block);

  void locationManagerDidUpdateToLocationFromLocation(
      const std::shared_ptr<CLLocationManager>& manager,
      const std::shared_ptr<CLLocation>& newLocation,
      const std::shared_ptr<CLLocation>& oldLocation) override;
  // Starts a run with a fresh manager unless location services are off or
  // access is denied.
  void startLocation();
  void locationManagerDidFailWithError(const std::shared_ptr<CLLocationManager>& manager,
                                       const CLError& error) override;
  // Lets the manager go; it is sent no stop.
  void stopLocation();

  CLLocationCoordinate2D lastCoordinate() const { return lastCoordinate_; }
  void setLastCoordinate(CLLocationCoordinate2D coordinate) { lastCoordinate_ = coordinate; }
  const std::optional<std::string>& lastCity() const { return lastCity_; }
  void setLastCity(std::optional<std::string> city) { lastCity_ = std::move(city); }
  const std::optional<std::string>& lastAddress() const { return lastAddress_; }
  void setLastAddress(std::optional<std::string> address) { lastAddress_ = std::move(address); }
  float latitude() const { return latitude_; }
  void setLatitude(float latitude) { latitude_ = latitude; }
  float longitude() const { return longitude_; }
  void setLongitude(float longitude) { longitude_ = longitude; }
  bool showTips() const { return showTips_; }
  void setShowTips(bool showTips) { showTips_ = showTips; }
  const LocationBlock& locationBlock() const { return locationBlock_; }
  void setLocationBlock(LocationBlock block) { locationBlock_ = std::move(block); }
  const NSStringBlock& cityBlock() const { return cityBlock_; }
  void setCityBlock(NSStringBlock block) { cityBlock_ = std::move(block); }
  const NSStringBlock& addressBlock() const { return addressBlock_; }
  void setAddressBlock(NSStringBlock block) { addressBlock_ = std::move(block); }
  const ErrorBlock& errorBlock() const { return errorBlock_; }
  void setErrorBlock(ErrorBlock block) { errorBlock_ = std::move(block); }

  // The platform manager of the current run, or null (tests).
  const std::shared_ptr<CLLocationManager>& manager() const { return manager_; }

 private:
  void geocodingCompleted(NSUserDefaults& defaults,
                          const std::vector<std::shared_ptr<CLPlacemark>>& placemarks);

  std::shared_ptr<CLLocationManager> manager_;
  CLLocationCoordinate2D lastCoordinate_;
  std::optional<std::string> lastCity_;
  std::optional<std::string> lastAddress_;
  float latitude_ = 0.0f;
  float longitude_ = 0.0f;
  bool showTips_ = false;
  LocationBlock locationBlock_;
  NSStringBlock cityBlock_;
  NSStringBlock addressBlock_;
  ErrorBlock errorBlock_;
};
