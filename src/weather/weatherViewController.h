#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "city/ChooseCityViewController.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "weather/WeatherQueryOwner.h"

// The weather of one city: six labels filled by the weather query, the city
// switched through a new chooser ("切换城市" in the navigation bar), and a
// fixed text shared through the share kit's panel. The storyboard scene
// "weatherVC"; the home screen sets UTFCityName on it by key before the push.
class weatherViewController : public UIViewController, public WeatherQueryOwner {
 public:
  using SelectCityBlock = ChooseCityViewController::SelectCityBlock;

  // The text every share sends.
  static constexpr const char* kShareText = "Hello Word！";

  const char* className() const override { return "weatherViewController"; }

  // Title from the decoded UTFCityName, the "切换城市" button, the first query.
  void viewDidLoad() override;
  // Opens a chooser whose callback switches the screen to the chosen city.
  void chooseCity();
  void selectCity(SelectCityBlock block);
  // Opens the share kit's panel; the chosen platform gets kShareText.
  void share(const std::shared_ptr<UIView>& sender);
  void shareWithType(std::int64_t platformType);
  void loadDateFromNet();
  void didReceiveMemoryWarning() override;

  // Outlets: the labels belong to the view, the screen holds them weakly.
  std::shared_ptr<UILabel> cityAndDay() const { return cityAndDay_.lock(); }
  void setCityAndDay(const std::shared_ptr<UILabel>& label) { cityAndDay_ = label; }
  std::shared_ptr<UILabel> nongli() const { return nongli_.lock(); }
  void setNongli(const std::shared_ptr<UILabel>& label) { nongli_ = label; }
  std::shared_ptr<UILabel> weatherLabel() const { return weatherLabel_.lock(); }
  void setWeatherLabel(const std::shared_ptr<UILabel>& label) { weatherLabel_ = label; }
  std::shared_ptr<UILabel> directLabel() const { return directLabel_.lock(); }
  void setDirectLabel(const std::shared_ptr<UILabel>& label) { directLabel_ = label; }
  std::shared_ptr<UILabel> powerLabel() const { return powerLabel_.lock(); }
  void setPowerLabel(const std::shared_ptr<UILabel>& label) { powerLabel_ = label; }
  std::shared_ptr<UILabel> infoLabel() const { return infoLabel_.lock(); }
  void setInfoLabel(const std::shared_ptr<UILabel>& label) { infoLabel_ = label; }

  // Kept for the storyboard's sake; nothing sets, reads or calls it.
  const SelectCityBlock& selectCity() const { return selectCity_; }
  void setSelectCity(SelectCityBlock block) { selectCity_ = std::move(block); }

  // The city on show, percent-encoded UTF-8; the empty text when none was set.
  std::string UTFCityName() const override { return UTFCityName_.value_or(std::string()); }
  bool hasUTFCityName() const { return UTFCityName_.has_value(); }
  void setUTFCityName(std::optional<std::string> name) { UTFCityName_ = std::move(name); }

  bool setDisplayText(WeatherDisplaySlot slot, std::optional<std::string> text) override;

  void setValueForKey(const platform::KeyValue& value, const std::string& key) override;
  platform::ControlAction actionForSelector(const std::string& selector) override;

 private:
  std::shared_ptr<weatherViewController> self();
  // The body of the switch callback, for the chosen city.
  void switchToCity(const ChooseCityModel& city);

  std::weak_ptr<UILabel> cityAndDay_;
  std::weak_ptr<UILabel> nongli_;
  std::weak_ptr<UILabel> weatherLabel_;
  std::weak_ptr<UILabel> directLabel_;
  std::weak_ptr<UILabel> powerLabel_;
  std::weak_ptr<UILabel> infoLabel_;
  SelectCityBlock selectCity_;
  std::optional<std::string> UTFCityName_;
};
