#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/ChooseCityViewController.h"
#include "platform/corelocation/CLLocationManager.h"
#include "platform/corelocation/CLLocationManagerDelegate.h"
#include "platform/corelocation/CLPlacemark.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "platform/uikit/UIViewController.h"

// The home screen: the device's address, located once with a location
// manager of its own and reverse-geocoded as delivered; the city field, typed
// or filled by the city chooser; and the query, which refuses an empty field
// with the notice alert or pushes the storyboard's weather screen with the
// encoded name.
class ViewController : public UIViewController,
                       public CLLocationManagerDelegate,
                       public UITextFieldDelegate {
 public:
  using SelectCityBlock = ChooseCityViewController::SelectCityBlock;

  static constexpr const char* kNoDetailText = "当前您的设备不能获取到详细位置";
  static constexpr const char* kPermissionText = "请允许应用获取位置权限";

  const char* className() const override { return "ViewController"; }

  // Sent by the log-in button; the way to the account screens is the
  // storyboard's.
  void login(const std::shared_ptr<UIView>& sender);
  void viewDidLoad() override;
  void locationManagerDidUpdateToLocationFromLocation(
      const std::shared_ptr<CLLocationManager>& manager,
      const std::shared_ptr<CLLocation>& newLocation,
      const std::shared_ptr<CLLocation>& oldLocation) override;
  void locationManagerDidFailWithError(const std::shared_ptr<CLLocationManager>& manager,
                                       const CLError& error) override;
  void selectCity(SelectCityBlock block);
  void chooseCity(const std::shared_ptr<UIView>& sender);
  void inquire(const std::shared_ptr<UIView>& sender);
  bool textFieldShouldReturn(UITextField& textField) override;
  void didReceiveMemoryWarning() override;

  // Kept for the storyboard's sake; nothing sets, reads or calls it.
  const SelectCityBlock& selectCity() const { return selectCity_; }
  void setSelectCity(SelectCityBlock block) { selectCity_ = std::move(block); }
  // Outlets: the views belong to the view tree, the screen holds them weakly.
  std::shared_ptr<UILabel> addressLabel() const { return addressLabel_.lock(); }
  void setAddressLabel(const std::shared_ptr<UILabel>& label) { addressLabel_ = label; }
  std::shared_ptr<UITextField> cityName() const { return cityName_.lock(); }
  void setCityName(const std::shared_ptr<UITextField>& field) { cityName_ = field; }
  const std::shared_ptr<CLLocationManager>& locationMamager() const { return locationMamager_; }
  void setLocationMamager(std::shared_ptr<CLLocationManager> manager) {
    locationMamager_ = std::move(manager);
  }

  void setValueForKey(const platform::KeyValue& value, const std::string& key) override;
  platform::ControlAction actionForSelector(const std::string& selector) override;

 private:
  std::shared_ptr<ViewController> self();
  // The body of the geocode completion.
  void showAddress(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks);
  // The notice alert with `message`.
  void showNotice(const std::string& message);

  SelectCityBlock selectCity_;
  std::weak_ptr<UILabel> addressLabel_;
  std::weak_ptr<UITextField> cityName_;
  std::shared_ptr<CLLocationManager> locationMamager_;
};
