/*
 * Runs the weather screen: viewDidLoad titles it from the escaped city name, adds the city-switch
 * button and starts the first query, and choosing a city in a pushed chooser retitles the screen,
 * re-escapes the name and queries again. The query reaches back through WeatherQueryOwner, reading
 * UTFCityName and writing texts through setDisplayText, which looks up the weak label afresh on
 * each call. Sharing goes from the share kit's panel to shareWithType, whose completion only logs.
 * setValueForKey and actionForSelector bind the storyboard's outlet, key and action names to
 * members.
 */
#include "weather/weatherViewController.h"

#include <array>

#include "platform/foundation/NSLog.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/Utf8.h"
#include "platform/share/SocialManager.h"
#include "platform/share/SocialUIManager.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UINavigationController.h"
#include "weather/WeatherQuery.h"

namespace {

// Prints an absent field of the city record as "(null)" in the log line.
std::string textOrNull(const std::optional<std::string>& text) {
  return text.value_or("(null)");
}

// How the switch's log line shows a city record.
std::string describeCity(const ChooseCityModel& city) {
  return "<ChooseCityModel: name=" + textOrNull(city.name()) +
         ", zangwen=" + textOrNull(city.zangwen()) + ", pinyin=" + textOrNull(city.pinyin()) +
         ", zangpy=" + textOrNull(city.zangpy()) + ">";
}

// The value of one hexadecimal digit in either case, or -1 for any other character, so callers
// test for a digit with >= 0; 'b' gives 11, 'G' gives -1.
int hexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The title of an escaped name: every "%" followed by two hexadecimal digits
// becomes the byte they give, anything else stays; none when the bytes are
// not valid UTF-8.
std::optional<std::string> decodedTitle(const std::string& escaped) {
  std::string bytes;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    // A '%' counts only with two characters after it: in "a%4" the '%' sits at index 1, 1 + 2 is
    // not below 3, so all three characters are kept.
    const bool escape = escaped[i] == '%' && i + 2 < escaped.size();
    const int high = escape ? hexValue(escaped[i + 1]) : -1;
    // The low digit is read only when the high one is valid, so "%G1" keeps its '%', 'G' and '1'
    // as they are.
    const int low = high >= 0 ? hexValue(escaped[i + 2]) : -1;
    if (low >= 0) {
      // "%E5" gives high 14 and low 5, so the byte 0xE5; i then skips past both digits.
      bytes += static_cast<char>(static_cast<unsigned char>(high * 16 + low));
      i += 2;
    } else {
      bytes += escaped[i];
    }
  }
  return platform::isValidUtf8(bytes) ? std::optional(bytes) : std::nullopt;
}

}  // namespace

// Needs the screen to be owned by a shared_ptr already, since shared_from_this has no owner to
// share otherwise.
std::shared_ptr<weatherViewController> weatherViewController::self() {
  return std::static_pointer_cast<weatherViewController>(shared_from_this());
}

void weatherViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  // Escapes that do not give valid UTF-8 leave the screen without a title.
  navigationItem()->setTitle(UTFCityName_ ? decodedTitle(*UTFCityName_) : std::nullopt);
  // The button targets the screen's own shared pointer, and a tap calls chooseCity.
  navigationItem()->setRightBarButtonItem(UIBarButtonItem::initWithTitleStyleTargetAction(
      "切换城市", UIBarButtonItemStyleDone, self(), &weatherViewController::chooseCity));
  // Shown without a city there is nothing to ask the service for.
  if (UTFCityName_) {
    loadDateFromNet();
  }
}

void weatherViewController::chooseCity() {
  // The callback captures the screen strongly, so the chooser keeps the screen alive while it
  // holds the block; a null city switches nothing.
  selectCity([screen = self()](const std::shared_ptr<const ChooseCityModel>& city) {
    if (city) {
      screen->switchToCity(*city);
    }
  });
}

void weatherViewController::switchToCity(const ChooseCityModel& city) {
  // Logs the whole record before switching, absent fields included.
  NSLog(describeCity(city));
  // The title takes the plain name, not an escaped one, and is set before the query starts.
  navigationItem()->setTitle(city.name());
  // A record without a name switches to the empty name, which the service
  // refuses; the screen never shows or sends "(null)".
  setUTFCityName(stringByAddingPercentEncoding(city.name().value_or(std::string())));
  // The query reads UTFCityName, so the new name has to be stored before this call.
  loadDateFromNet();
}

void weatherViewController::selectCity(SelectCityBlock block) {
  // A fresh chooser on each call; the block moves into it, so this screen keeps no copy of it.
  auto chooser = std::make_shared<ChooseCityViewController>();
  chooser->setSelectCity(std::move(block));
  // With no navigation controller nothing is pushed, and the chooser is let go when this function
  // returns.
  if (auto navigation = navigationController()) {
    navigation->pushViewControllerAnimated(chooser, true);
  }
}

void weatherViewController::share(const std::shared_ptr<UIView>&) {
  // The panel's callback holds the screen weakly, so an open panel does not keep a closed screen
  // alive; a choice after the screen is gone does nothing.
  std::weak_ptr<weatherViewController> weak = self();
  SocialUIManager::showShareMenuViewInWindowWithPlatformSelectionBlock(
      [weak](const std::shared_ptr<UIView>&, std::int64_t platformType) {
        if (auto screen = weak.lock()) {
          screen->shareWithType(platformType);
        }
      });
}

void weatherViewController::shareWithType(std::int64_t platformType) {
  // kShareText goes out as a plain-text message; the completion logs "分享失败" with the error's
  // description, or "分享成功".
  SocialManager::defaultManager()->shareToPlatformMessageObjectCurrentViewControllerCompletion(
      platformType, SocialMessageObject::messageObjectWithText(kShareText), self(),
      [](const std::shared_ptr<const SocialShareResponse>&,
         const std::optional<SocialError>& error) {
        if (error) {
          NSLog("分享失败" + error->description());
        } else {
          NSLog("分享成功");
        }
      });
}

void weatherViewController::loadDateFromNet() {
  // Hands the screen itself to the query as its WeatherQueryOwner.
  WeatherQuery::loadDateFromNet(self());
}

void weatherViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
}

bool weatherViewController::setDisplayText(WeatherDisplaySlot slot,
                                           std::optional<std::string> text) {
  // Each call locks the weak outlet again, so a label released since the last call is seen as
  // gone.
  std::shared_ptr<UILabel> label;
  switch (slot) {
    case WeatherDisplaySlot::cityAndDay:
      label = cityAndDay();
      break;
    case WeatherDisplaySlot::nongli:
      label = nongli();
      break;
    case WeatherDisplaySlot::weatherLabel:
      label = weatherLabel();
      break;
    case WeatherDisplaySlot::infoLabel:
      label = infoLabel();
      break;
    case WeatherDisplaySlot::directLabel:
      label = directLabel();
      break;
    case WeatherDisplaySlot::powerLabel:
      label = powerLabel();
      break;
  }
  // A released label, or a slot value outside the switch, leaves label null: the text is dropped
  // and the call reports false.
  if (!label) {
    return false;
  }
  label->setText(std::move(text));
  return true;
}

void weatherViewController::setValueForKey(const platform::KeyValue& value,
                                           const std::string& key) {
  using Screen = weatherViewController;
  // Six outlet names bound to the weak label fields, in an order that need not follow the slot
  // order, and "UTFCityName" bound through its setter.
  static const std::array<platform::KeyBinding<Screen>, 7> bindings = {
      platform::outletBinding("cityAndDay", &Screen::cityAndDay_),
      platform::outletBinding("nongli", &Screen::nongli_),
      platform::outletBinding("weatherLabel", &Screen::weatherLabel_),
      platform::outletBinding("directLabel", &Screen::directLabel_),
      platform::outletBinding("powerLabel", &Screen::powerLabel_),
      platform::outletBinding("infoLabel", &Screen::infoLabel_),
      platform::textBinding("UTFCityName", &Screen::setUTFCityName),
  };
  setValueForKeyFromBindings<Screen>(bindings, value, key);
}

platform::ControlAction weatherViewController::actionForSelector(const std::string& selector) {
  using Screen = weatherViewController;
  static const std::array<platform::ActionBinding<Screen>, 2> actions = {
      platform::actionBinding<Screen>("share:", &Screen::share),
      platform::actionBinding<Screen>("chooseCity", &Screen::chooseCity),
  };
  auto action = platform::findAction<Screen>(actions, self(), selector);
  // A name this screen does not bind is looked up in the base controller.
  return action ? action : UIViewController::actionForSelector(selector);
}
