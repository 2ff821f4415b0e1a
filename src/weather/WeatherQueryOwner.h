#pragma once

#include <optional>
#include <string>

// The six texts a weather query shows, in the order it sets them.
enum class WeatherDisplaySlot {
  cityAndDay,
  nongli,
  weatherLabel,
  infoLabel,
  directLabel,
  powerLabel
};

// What a weather query needs of the screen that sends it: the city on show
// and somewhere to put the six texts. The weather screen holds its labels
// weakly, so a slot may have gone by the time a reply arrives.
class WeatherQueryOwner {
 public:
  virtual ~WeatherQueryOwner() = default;

  // The city in transit form (percent-escaped UTF-8), as it goes into the URL.
  virtual std::string UTFCityName() const = 0;

  // Shows `text` (absent: no text) in `slot`. Answers false, changing
  // nothing, when the slot's label is gone.
  virtual bool setDisplayText(WeatherDisplaySlot slot, std::optional<std::string> text) = 0;
};
