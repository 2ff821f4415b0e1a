/*
 * Keeps one shared location service that, on each request, starts a platform location run,
 * converts the first fix from WGS-84 to GCJ-02 and reverse-geocodes the converted point. Callbacks
 * wait in slots of their kind, and each stored callback fires at most once. The coordinate
 * callback fires as soon as the fix arrives, and the city and address callbacks fire when
 * geocoding completes. The converted coordinate, city and address are written to the user
 * defaults, and the constructor reads them back. The manager is the platform manager's delegate
 * through weak_from_this, so runs need an instance owned by a shared_ptr.
 */
#include "location/CCLocationManager.h"

#include <utility>

#include "location/YCLocation.h"
#include "platform/corelocation/CLGeocoder.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ProcessSlot.h"
#include "platform/uikit/UIDevice.h"

namespace {

// The constructor reads these same keys, so values stored after one fix become the starting values
// of the next instance.
constexpr const char* lastLatitudeKey = "CCLastLatitude";
constexpr const char* lastLongitudeKey = "CCLastLongitude";
constexpr const char* lastCityKey = "CCLastCity";
constexpr const char* lastAddressKey = "CCLastAddress";
// Passed as the manager's distance filter on every run.
constexpr double distanceFilter = 100.0;

// The factory builds the instance with std::make_shared, which gives weak_from_this the owner it
// needs; resetShareLocationForTesting puts null back into this slot.
platform::ProcessSlot<std::shared_ptr<CCLocationManager>>& sharedSlot() {
  static platform::ProcessSlot<std::shared_ptr<CCLocationManager>> instance(
      [] { return std::make_shared<CCLocationManager>(); });
  return instance;
}

// An absent text removes the key.
void storeText(NSUserDefaults& defaults, const std::optional<std::string>& text,
               const std::string& key) {
  // The text is wrapped as an Object only when present; otherwise nullopt goes to setObjectForKey.
  defaults.setObjectForKey(text ? std::optional<NSUserDefaults::Object>(*text) : std::nullopt, key);
}

// Empties the slot before the call, so that a callback that asks again from
// inside is kept for the next answer instead of being wiped out.
template <typename Block, typename... Args>
void callOnce(Block& slot, Args&&... args) {
  // An empty slot does nothing, so a second fix after the coordinate callback has run calls
  // nothing until a new request fills the slot.
  if (slot) {
    // std::exchange leaves the slot null before the call, which is what lets a nested request
    // survive.
    auto block = std::exchange(slot, nullptr);
    block(std::forward<Args>(args)...);
  }
}

}  // namespace

std::shared_ptr<CCLocationManager> CCLocationManager::shareLocation() {
  return sharedSlot().get();
}

void CCLocationManager::resetShareLocationForTesting() {
  sharedSlot().set(nullptr);
}

// latitude_ and longitude_ keep these loaded values; later fixes update only lastCoordinate_ and
// the defaults.
CCLocationManager::CCLocationManager() {
  const auto defaults = NSUserDefaults::standardUserDefaults();
  longitude_ = defaults->floatForKey(lastLongitudeKey);
  latitude_ = defaults->floatForKey(lastLatitudeKey);
  // Built from the float values, so until the first fix lastCoordinate() matches latitude() and
  // longitude().
  lastCoordinate_ = CLLocationCoordinate2DMake(latitude_, longitude_);
  lastCity_ = defaults->stringForKey(lastCityKey);
  lastAddress_ = defaults->stringForKey(lastAddressKey);
}

// Any callback already in locationBlock_ is dropped uncalled.
void CCLocationManager::getLocationCoordinate(LocationBlock locationBlock) {
  locationBlock_ = std::move(locationBlock);
  startLocation();
}

// Both slots are filled before the run starts, so the coordinate callback fires on the fix and the
// address callback fires after geocoding.
void CCLocationManager::getLocationCoordinateWithAddress(LocationBlock locationBlock,
                                                         NSStringBlock addressBlock) {
  locationBlock_ = std::move(locationBlock);
  addressBlock_ = std::move(addressBlock);
  startLocation();
}

void CCLocationManager::getAddress(NSStringBlock addressBlock) {
  addressBlock_ = std::move(addressBlock);
  startLocation();
}

void CCLocationManager::getCity(std::function<void(const std::optional<std::string>&)> block) {
  cityBlock_ = std::move(block);
  startLocation();
}

void CCLocationManager::locationManagerDidUpdateToLocationFromLocation(
    const std::shared_ptr<CLLocationManager>& manager,
    const std::shared_ptr<CLLocation>& newLocation,
    const std::shared_ptr<CLLocation>& /*oldLocation*/) {
  // The geocoding completion holds this instance until it has run.
  const auto self = weak_from_this().lock();
  // An instance with no shared owner, or a null location, returns here: no callback runs and the
  // manager is not stopped.
  if (!self || !newLocation) {
    return;
  }
  const auto defaults = NSUserDefaults::standardUserDefaults();
  // Only the latitude and longitude of newLocation go on; the other fields of the converted
  // location come from this freshly built one.
  const auto fix =
      CLLocation(newLocation->coordinate().latitude, newLocation->coordinate().longitude);
  // A fix outside the converted area keeps its coordinate, for example one whose longitude is
  // below 72.004.
  const auto mars = locationMarsFromEarth(fix);

  // The completion ignores the error, so a failed lookup with no placemarks still answers the city
  // and address callbacks with the remembered values.
  std::make_shared<CLGeocoder>()->reverseGeocodeLocationCompletionHandler(
      mars, [self, defaults](const std::vector<std::shared_ptr<CLPlacemark>>& placemarks,
                             const std::optional<CLError>& /*error*/) {
        self->geocodingCompleted(*defaults, placemarks);
      });

  // Callers and the defaults see the GCJ-02 value, never the raw fix.
  lastCoordinate_ =
      CLLocationCoordinate2DMake(mars->coordinate().latitude, mars->coordinate().longitude);
  callOnce(locationBlock_, lastCoordinate_);

  // Stored as doubles, while the constructor reads these keys as floats.
  defaults->setDoubleForKey(mars->coordinate().latitude, lastLatitudeKey);
  defaults->setDoubleForKey(mars->coordinate().longitude, lastLongitudeKey);
  // Stopping here makes a run hand over a single fix; a later request starts a new run.
  if (manager) {
    manager->stopUpdatingLocation();
  }
}

void CCLocationManager::geocodingCompleted(
    NSUserDefaults& defaults, const std::vector<std::shared_ptr<CLPlacemark>>& placemarks) {
  // An empty list or a null first placemark keeps the previous city and address, and the callbacks
  // below still run with them.
  if (!placemarks.empty() && placemarks.front()) {
    const auto& placemark = *placemarks.front();
    // A placemark without a locality clears lastCity_, and storeText then removes the key.
    lastCity_ = placemark.locality();
    storeText(defaults, lastCity_, lastCityKey);
    lastAddress_ = placemark.name();
    storeText(defaults, lastAddress_, lastAddressKey);
  }
  // The city callback always runs before the address callback.
  callOnce(cityBlock_, lastCity_);
  callOnce(addressBlock_, lastAddress_);
}

// When services are off or access is denied, nothing is called and the pending callbacks stay
// stored for a later run.
void CCLocationManager::startLocation() {
  if (!CLLocationManager::locationServicesEnabled()) {
    return;
  }
  if (CLLocationManager::authorizationStatus() == kCLAuthorizationStatusDenied) {
    return;
  }
  // Replacing manager_ releases the previous run's manager without sending it a stop.
  manager_ = std::make_shared<CLLocationManager>();
  manager_->setDelegate(weak_from_this());
  manager_->setDesiredAccuracy(kCLLocationAccuracyBest);
  // Always authorization is asked for only on system version 8.0 or later.
  if (versionFloatValue(UIDevice::currentDevice()->systemVersion()) >= 8.0f) {
    manager_->requestAlwaysAuthorization();
  }
  manager_->setDistanceFilter(distanceFilter);
  manager_->startUpdatingLocation();
}

void CCLocationManager::locationManagerDidFailWithError(
    const std::shared_ptr<CLLocationManager>& /*manager*/, const CLError& /*error*/) {
  // No callback is told of the failure; stored callbacks stay for the next run.
  stopLocation();
}

void CCLocationManager::stopLocation() {
  manager_ = nullptr;
}
