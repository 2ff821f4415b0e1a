/*
 * Drives the home screen. After loading, it starts its own location manager and, on the first
 * update, reverse-geocodes the location, then stops updates; the completion fills the address
 * label. The city field is filled by typing or by the chooser's block. inquire either shows the
 * notice alert for an empty field or pushes the storyboard's weather screen with the
 * percent-encoded name. Outlets and button actions are wired by name through setValueForKey and
 * actionForSelector.
 */
#include "weather/ViewController.h"

#include <array>

#include "platform/corelocation/CLGeocoder.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "weather/addressMode.h"

// The shared pointer handed out as delegate and captured by blocks; the screen must already be
// owned by a shared_ptr.
std::shared_ptr<ViewController> ViewController::self() {
  return std::static_pointer_cast<ViewController>(shared_from_this());
}

void ViewController::login(const std::shared_ptr<UIView>&) {}

void ViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  setLocationMamager(std::make_shared<CLLocationManager>());
  // The delegate is set before updates start, so the first fix and any failure reach this screen.
  locationMamager_->setDelegate(self());
  locationMamager_->setDistanceFilter(1.0);
  locationMamager_->setDesiredAccuracy(kCLLocationAccuracyBest);
  // Only while the app is in use: the home screen never asks for more.
  locationMamager_->requestWhenInUseAuthorization();
  if (auto field = cityName()) {
    field->setReturnKeyType(UIReturnKeyDone);
    // Makes the field send textFieldShouldReturn here, so Done closes the keyboard.
    field->setDelegate(self());
  }
  locationMamager_->startUpdatingLocation();
}

void ViewController::locationManagerDidUpdateToLocationFromLocation(
    const std::shared_ptr<CLLocationManager>&, const std::shared_ptr<CLLocation>& newLocation,
    const std::shared_ptr<CLLocation>&) {
  auto geocoder = std::make_shared<CLGeocoder>();
  // The completion captures a strong pointer, so the screen stays alive until the address is
  // shown.
  geocoder->reverseGeocodeLocationCompletionHandler(
      newLocation,
      [screen = self()](const std::vector<std::shared_ptr<CLPlacemark>>& placemarks,
                        const std::optional<CLError>&) { screen->showAddress(placemarks); });
  // Only the first fix is geocoded; updates stop as soon as it is handed over.
  locationMamager_->stopUpdatingLocation();
}

void ViewController::showAddress(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks) {
  auto dictionary = nlohmann::json::object();
  // The last non-null placemark wins; with none, the record is built from an empty object.
  for (const auto& placemark : placemarks) {
    if (placemark) {
      dictionary = placemark->addressDictionary();
    }
  }
  const auto record = addressMode::modelsWithDictionary(dictionary);
  const auto label = addressLabel();
  if (!label) {
    return;
  }
  // A missing Name first empties the label, then the fallback text in red replaces it; a found
  // name shows in orange.
  label->setText(record.Name);
  if (record.Name) {
    label->setTextColor(UIColor::orangeColor());
  } else {
    label->setText(kNoDetailText);
    label->setTextColor(UIColor::redColor());
  }
}

void ViewController::locationManagerDidFailWithError(const std::shared_ptr<CLLocationManager>&,
                                                     const CLError& error) {
  NSLog("=========================" + error.description());
  // Only a denial changes the label; any other error is just logged.
  if (error.code() == kCLErrorDenied) {
    if (auto label = addressLabel()) {
      label->setText(kPermissionText);
    }
  }
}

void ViewController::selectCity(SelectCityBlock block) {
  auto chooser = std::make_shared<ChooseCityViewController>();
  chooser->setSelectCity(std::move(block));
  // Without a navigation controller the chooser is never shown and the block is dropped.
  if (auto navigation = navigationController()) {
    navigation->pushViewControllerAnimated(chooser, true);
  }
}

void ViewController::chooseCity(const std::shared_ptr<UIView>&) {
  selectCity([screen = self()](const std::shared_ptr<const ChooseCityModel>& city) {
    // A record without a name empties the field rather than filling it with
    // "(null)", which would then be queried.
    if (auto field = screen->cityName()) {
      field->setText(city && city->name() ? *city->name() : std::string());
    }
  });
}

void ViewController::inquire(const std::shared_ptr<UIView>&) {
  const auto field = cityName();
  // A missing field counts as empty text, so it leads to the notice too.
  const std::string text = field ? field->text() : std::string();
  if (text == "") {
    showNotice("查询城市不能为空！");
    return;
  }
  const auto board = storyboard();
  const auto weather =
      board ? board->instantiateViewControllerWithIdentifier("weatherVC") : nullptr;
  // A missing storyboard or identifier ends the query silently.
  if (!weather) {
    return;
  }
  // The weather screen gets the encoded name under "UTFCityName"; queryURL later puts it into the
  // URL unchanged.
  weather->setValueForKey(stringByAddingPercentEncoding(text), "UTFCityName");
  if (auto navigation = navigationController()) {
    navigation->pushViewControllerAnimated(weather, true);
  }
}

void ViewController::showNotice(const std::string& message) {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "提示", message, UIAlertControllerStyleAlert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      "确定", UIAlertActionStyleDefault, [](const std::shared_ptr<UIAlertAction>&) {}));
  presentViewControllerAnimatedCompletion(alert, true, nullptr);
}

bool ViewController::textFieldShouldReturn(UITextField&) {
  if (auto field = cityName()) {
    field->resignFirstResponder();
  }
  return true;
}

void ViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
}

void ViewController::setValueForKey(const platform::KeyValue& value, const std::string& key) {
  using Screen = ViewController;
  // Built once; the keys are the outlet names the storyboard sets.
  static const std::array<platform::KeyBinding<Screen>, 2> bindings = {
      platform::outletBinding("addressLabel", &Screen::addressLabel_),
      platform::outletBinding("cityName", &Screen::cityName_),
  };
  setValueForKeyFromBindings<Screen>(bindings, value, key);
}

platform::ControlAction ViewController::actionForSelector(const std::string& selector) {
  using Screen = ViewController;
  static const std::array<platform::ActionBinding<Screen>, 3> actions = {
      platform::actionBinding<Screen>("login:", &Screen::login),
      platform::actionBinding<Screen>("chooseCity:", &Screen::chooseCity),
      platform::actionBinding<Screen>("inquire:", &Screen::inquire),
  };
  auto action = platform::findAction<Screen>(actions, self(), selector);
  // Selectors this screen does not list fall back to the base controller's table.
  return action ? action : UIViewController::actionForSelector(selector);
}
