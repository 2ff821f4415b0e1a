/*
 * Builds the city-chooser fixture. It writes a nine-city table into the temporary directory, puts
 * a navigation controller into a 375 by 667 key window, pushes the chooser over a plain root
 * screen and lays out. Every selected city's name is recorded in chosen.
 */
#include "ChooserScreen.h"

#include "CityFixtures.h"

namespace {

// In table order: sections a, b, c, s.
const std::vector<cityfixtures::CityRow> kCities = {
    {"阿坝", "aba"},       {"鞍山", "anshan"},   {"北京", "beijing"},
    {"包头", "baotou"},    {"长沙", "changsha"}, {"成都", "chengdu"},
    {"重庆", "chongqing"}, {"上海", "shanghai"}, {"深圳", "shenzhen"},
};

}  // namespace

ChooserScreen::ChooserScreen() {
  cityfixtures::writeCityTable(dir / "vorlund_cities.db", kCities);
  navigation =
      UINavigationController::initWithRootViewController(std::make_shared<UIViewController>());
  window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
  chooser = std::make_shared<ChooseCityViewController>();
  chooser->setSelectCity([this](const std::shared_ptr<const ChooseCityModel>& city) {
    // A city without a name is recorded as an empty string.
    chosen.push_back(city->name().value_or(""));
  });
  navigation->pushViewControllerAnimated(chooser, true);
  window->layoutIfNeeded();
}

CGPoint ChooserScreen::centreOfRow(long section, long row) const {
  const auto table = chooser->myTabeleView();
  // Passing nullptr as the target view converts the row rect into window coordinates.
  const CGRect r =
      table->convertRectToView(table->rectForRowAtIndexPath(NSIndexPath{section, row}), nullptr);
  return CGPoint{CGRectGetMidX(r), CGRectGetMidY(r)};
}
