/*
 * Shows the window with the navigation controller as its root; open then pushes each new chooser
 * onto that controller and returns it.
 */
#include "ChooserStage.h"

#include <vector>

ChooserStage::ChooserStage(const std::filesystem::path& packageFolder) : bundle({packageFolder}) {
  window->setRootViewController(nav);
  window->makeKeyAndVisible();
}

std::shared_ptr<ChooseCityViewController> ChooserStage::open(
    ChooseCityViewController::SelectCityBlock selectCity) {
  auto chooser = std::make_shared<ChooseCityViewController>();
  chooser->setSelectCity(std::move(selectCity));
  nav->pushViewControllerAnimated(chooser, true);
  return chooser;
}
