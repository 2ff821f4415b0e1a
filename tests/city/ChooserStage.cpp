#include "ChooserStage.h"

#include <vector>

#include "location/CCLocationManager.h"
#include "platform/foundation/NSBundle.h"

ChooserStage::ChooserStage(const std::filesystem::path& packageFolder) {
  NSBundle::setMainBundle(
      std::make_shared<NSBundle>(std::vector<std::filesystem::path>{packageFolder}));
  window->setRootViewController(nav);
  window->makeKeyAndVisible();
}

ChooserStage::~ChooserStage() {
  CCLocationManager::resetShareLocationForTesting();
  NSBundle::setMainBundle(nullptr);
}

std::shared_ptr<ChooseCityViewController> ChooserStage::open(
    ChooseCityViewController::SelectCityBlock selectCity) {
  auto chooser = std::make_shared<ChooseCityViewController>();
  chooser->setSelectCity(std::move(selectCity));
  nav->pushViewControllerAnimated(chooser, true);
  return chooser;
}
