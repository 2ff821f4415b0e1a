/*
 * Runs the city chooser: it builds its views in code, loads the city lists when the view loads,
 * and serves the table from the shown lists, which a search replaces with filtered copies of the
 * full ones. The table, the search bar and the location callback are given the chooser through
 * self(), so a shared_ptr must own it. Search edits are handled on the main queue, and a row tap
 * hands the chosen record to the callback, then pops the chooser.
 */
#include "city/ChooseCityViewController.h"

#include <algorithm>

#include "city/CitySearch.h"
#include "location/CCLocationManager.h"
#include "platform/foundation/MainQueue.h"
#include "platform/uikit/ConstraintMaker.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"

namespace {

const char* const kCellIdentifier = "cell";
constexpr double kRowHeight = 60;

}  // namespace

// shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the chooser, so this
// must not run from a constructor.
std::shared_ptr<ChooseCityViewController> ChooseCityViewController::self() {
  return std::static_pointer_cast<ChooseCityViewController>(shared_from_this());
}

void ChooseCityViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  initlizeDataSource();
  initlizeappance();
}

std::shared_ptr<UITableView> ChooseCityViewController::myTabeleView() {
  if (myTabeleView_) {
    return myTabeleView_;
  }
  // The frame starts 104 points down, under the 64-point top and the 40-point bar, and is 104
  // points shorter than the screen, e.g. 563 on a 667-point screen; placeViews later places the
  // table by constraints.
  const double width = UIScreen::mainScreen()->bounds().size.width;
  const double height = UIScreen::mainScreen()->bounds().size.height;
  // Held before the root view is touched, so that a view loading on demand
  // finds this table instead of building a second one.
  myTabeleView_ = std::make_shared<UITableView>(CGRectMake(0, 104, width, height + -40 + -64),
                                                UITableViewStylePlain);
  myTabeleView_->setDelegate(self());
  myTabeleView_->setDataSource(self());
  myTabeleView_->setBackgroundColor(UIColor::clearColor());
  myTabeleView_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  const auto table = myTabeleView_;
  view()->addSubview(table);
  return table;
}

std::shared_ptr<UISearchBar> ChooseCityViewController::searchBar() {
  if (searchBar_) {
    return searchBar_;
  }
  // The bar sits at y 64 with height 40, the strip the table's first frame leaves above itself.
  searchBar_ = std::make_shared<UISearchBar>(
      CGRectMake(0, 64, UIScreen::mainScreen()->bounds().size.width, 40));
  searchBar_->setDelegate(self());
  searchBar_->setBarTintColor(UIColor(0.922, 0.922, 0.945, 1.0));
  searchBar_->setPlaceholder("搜索");
  searchBar_->setTintColor(UIColor::redColor());
  const auto bar = searchBar_;
  view()->addSubview(bar);
  return bar;
}

void ChooseCityViewController::initlizeDataSource() {
  lists_.initlizeDataSource();
}

void ChooseCityViewController::initlizeappance() {
  const auto root = view();
  root->setBackgroundColor(UIColor::whiteColor());
  setTitle("选择城市");
  root->addSubview(searchBar());

  auto band = std::make_shared<UIView>(CGRectZero);
  band->setBackgroundColor(UIColor(0.922, 0.918, 0.957, 1.0));
  root->addSubview(band);

  localCityStrLabel_ = std::make_shared<UILabel>(CGRectZero);
  localCityStrLabel_->setText("城市定位");
  localCityStrLabel_->setTextColor(UIColor(0.408, 0.408, 0.439, 1.0));
  localCityStrLabel_->setFont(UIFont::systemFontOfSize(12));
  band->addSubview(localCityStrLabel_);

  localCityLabel_ = std::make_shared<UILabel>(CGRectZero);
  // The answer may come after the chooser has left the screen; the block
  // keeps it alive until then, or until the next chooser's request replaces it.
  auto localCityBlock = [chooser = self()](const std::optional<std::string>& city) {
    chooser->localCityLabel()->setText(city);
  };
  CCLocationManager::shareLocation()->getCity(std::move(localCityBlock));
  localCityLabel_->setBackgroundColor(UIColor(0.996, 1.0, 1.0, 1.0));
  root->addSubview(localCityLabel_);

  // The table goes in last, and placeViews runs after it, since its constraints tie each view to
  // ones added above.
  root->addSubview(myTabeleView());
  placeViews(band);
}

void ChooseCityViewController::placeViews(const std::shared_ptr<UIView>& band) {
  using platform::ConstraintMaker;
  const auto root = view();
  const auto bar = searchBar();
  band->remakeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(bar->bottomAnchor()).offset(0);
    make.width().equalTo(root).offset(0);
    make.height().equalTo(33);
  });
  localCityStrLabel_->remakeConstraints([&](ConstraintMaker& make) {
    make.centerY().equalTo(band).offset(0);
    make.width().equalTo(root).offset(0);
    make.left().equalTo(9);
  });
  localCityLabel_->remakeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(band->bottomAnchor()).offset(0);
    make.width().equalTo(root).offset(0);
    make.height().equalTo(44);
    make.left().equalTo(9);
  });
  const auto table = myTabeleView();
  table->remakeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(localCityLabel_->bottomAnchor()).offset(0);
    make.width().equalTo(root).offset(0);
    make.bottom().equalTo(root).offset(-49);
  });
}

// Both indices are checked against the shown lists, so an index path from before a search swapped
// them gives nullptr; the pointer holds only until the lists change.
const CityLists::City* ChooseCityViewController::cityAt(const NSIndexPath& p) const {
  const auto& sections = lists_.dataSource;
  if (p.section < 0 || p.section >= static_cast<long>(sections.size())) {
    return nullptr;
  }
  const auto& section = sections[static_cast<std::size_t>(p.section)];
  if (p.row < 0 || p.row >= static_cast<long>(section.size())) {
    return nullptr;
  }
  return &section[static_cast<std::size_t>(p.row)];
}

long ChooseCityViewController::numberOfSectionsInTableView(UITableView&) {
  return static_cast<long>(lists_.dataSource.size());
}

long ChooseCityViewController::tableViewNumberOfRowsInSection(UITableView&, long section) {
  if (section < 0 || section >= static_cast<long>(lists_.dataSource.size())) {
    return 0;
  }
  return static_cast<long>(lists_.dataSource[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<UITableViewCell> ChooseCityViewController::tableViewCellForRowAtIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
  // A dequeued cell keeps its last text; only an index that finds a city sets a new one.
  auto cell = myTabeleView()->dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kCellIdentifier);
  }
  cell->setSelectionStyle(UITableViewCellSelectionStyleBlue);
  setCellDataCell(indexPath, *cell);
  return cell;
}

void ChooseCityViewController::setCellDataCell(const NSIndexPath& indexPath,
                                               UITableViewCell& cell) {
  if (const auto* city = cityAt(indexPath)) {
    cell.textLabel()->setText((*city)->name());
  }
}

std::vector<std::string> ChooseCityViewController::sectionIndexTitlesForTableView(UITableView&) {
  // Returns a copy of the shown initials, so during a search the index lists only the initials of
  // matching cities.
  return lists_.arrayOfCharacters;
}

long ChooseCityViewController::tableViewSectionForSectionIndexTitleAtIndex(UITableView&,
                                                                           const std::string& title,
                                                                           long) {
  // The section is the title's place among the shown initials, e.g. "b" in {"a", "b", "c"} gives
  // 1; a title not found gives section 0, and the index argument is not used.
  const auto& initials = lists_.arrayOfCharacters;
  const auto found = std::find(initials.begin(), initials.end(), title);
  return found == initials.end() ? 0 : static_cast<long>(found - initials.begin());
}

std::optional<std::string> ChooseCityViewController::tableViewTitleForHeaderInSection(
    UITableView&, long section) {
  const auto& initials = lists_.arrayOfCharacters;
  // Outside the initials the header is the empty text, not an absent title.
  if (initials.empty() || section < 0 || section >= static_cast<long>(initials.size())) {
    return std::string();
  }
  return initials[static_cast<std::size_t>(section)];
}

double ChooseCityViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                  const NSIndexPath&) {
  return kRowHeight;
}

void ChooseCityViewController::tableViewDidSelectRowAtIndexPath(UITableView&,
                                                                const NSIndexPath& indexPath) {
  const auto* shown = cityAt(indexPath);
  if (shown == nullptr) {
    return;
  }
  // Held apart from the lists, which the callback may change under it.
  const CityLists::City city = *shown;
  // Copied, so the callback may replace the chooser's own callback while it runs.
  const SelectCityBlock block = selectCity();
  // A chooser opened without a callback has nobody to tell; it still closes.
  if (block) {
    block(city);
  }
  // The pop follows the callback, so the chooser is still on the navigation stack when the
  // callback runs.
  if (auto navigation = navigationController()) {
    navigation->popViewControllerAnimated(true);
  }
}

void ChooseCityViewController::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
  // The text is captured by value and the chooser by strong pointer, since the work runs later on
  // the main queue; an empty text restores the full lists without searching.
  dispatch_async_main([chooser = self(), text = searchText] {
    if (text == "") {
      chooser->setArrayOfCharacters(chooser->tempArrayOfCharacters());
      chooser->setDataSource(chooser->tempDataArray());
      chooser->myTabeleView()->reloadData();
    } else {
      chooser->searchFriends(text);
    }
  });
}

void ChooseCityViewController::searchFriends(const std::string& text) {
  if (text.empty()) {
    setDataSource(lists_.tempDataArray);
    setArrayOfCharacters(lists_.tempArrayOfCharacters);
  } else {
    // Each search filters the full lists, not the current results, so typing "b" then "be" runs
    // two searches over every city.
    auto result = CitySearch::search(lists_.tempDataArray, text);
    setDataSource(std::move(result.sections));
    setArrayOfCharacters(std::move(result.initials));
  }
  myTabeleView()->reloadData();
}

void ChooseCityViewController::searchBarSearchButtonClicked(UISearchBar&) {
  // Before searchBar() has built the bar there is nothing to dismiss.
  if (searchBar_) {
    searchBar_->resignFirstResponder();
  }
}
