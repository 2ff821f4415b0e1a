#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/ChooseCityModel.h"
#include "city/CityLists.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/UIViewController.h"

// The screen on which the user picks a city: a search bar, the band with the
// caption "城市定位", the line with the located city, and the city table in
// sections by pinyin initial with a section index. A presenter makes one for
// every opening (std::make_shared, then setSelectCity, then a push); a row tap
// hands the city to the callback and pops the chooser.
class ChooseCityViewController : public UIViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public UISearchBarDelegate {
 public:
  // Records are handed out read-only: nothing changes one after the load.
  using SelectCityBlock = std::function<void(const std::shared_ptr<const ChooseCityModel>&)>;
  using Sections = CityLists::Sections;
  using Initials = CityLists::Initials;

  const char* className() const override { return "ChooseCityViewController"; }

  // The four lists; the setters store a copy (the records stay shared).
  const Sections& dataSource() const { return lists_.dataSource; }
  const Sections& tempDataArray() const { return lists_.tempDataArray; }
  const Initials& arrayOfCharacters() const { return lists_.arrayOfCharacters; }
  const Initials& tempArrayOfCharacters() const { return lists_.tempArrayOfCharacters; }

  void viewDidLoad() override;
  // Built on first use, then the same view every time.
  std::shared_ptr<UITableView> myTabeleView();
  std::shared_ptr<UISearchBar> searchBar();
  // Loads the four lists from the city database.
  void initlizeDataSource();
  // Builds, colours and places the views and asks for the located city.
  void initlizeappance();

  long numberOfSectionsInTableView(UITableView& tableView) override;
  long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(
      UITableView& tableView, const NSIndexPath& indexPath) override;
  void setCellDataCell(const NSIndexPath& indexPath, UITableViewCell& cell);
  std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) override;
  long tableViewSectionForSectionIndexTitleAtIndex(UITableView& tableView, const std::string& title,
                                                   long index) override;
  std::optional<std::string> tableViewTitleForHeaderInSection(UITableView& tableView,
                                                              long section) override;
  double tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                          const NSIndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                        const NSIndexPath& indexPath) override;

  // Posts one search of `searchText` to the main queue, holding the chooser.
  void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
  void searchFriends(const std::string& text);
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

  const SelectCityBlock& selectCity() const { return selectCity_; }
  void setSelectCity(SelectCityBlock block) { selectCity_ = std::move(block); }
  void setDataSource(Sections sections) { lists_.dataSource = std::move(sections); }
  void setTempDataArray(Sections sections) { lists_.tempDataArray = std::move(sections); }
  void setArrayOfCharacters(Initials initials) { lists_.arrayOfCharacters = std::move(initials); }
  void setTempArrayOfCharacters(Initials initials) {
    lists_.tempArrayOfCharacters = std::move(initials);
  }
  void setSearchBar(std::shared_ptr<UISearchBar> bar) { searchBar_ = std::move(bar); }
  void setMyTabeleView(std::shared_ptr<UITableView> table) { myTabeleView_ = std::move(table); }
  const std::shared_ptr<UILabel>& localCityStrLabel() const { return localCityStrLabel_; }
  void setLocalCityStrLabel(std::shared_ptr<UILabel> label) {
    localCityStrLabel_ = std::move(label);
  }
  const std::shared_ptr<UILabel>& localCityLabel() const { return localCityLabel_; }
  void setLocalCityLabel(std::shared_ptr<UILabel> label) { localCityLabel_ = std::move(label); }

 private:
  std::shared_ptr<ChooseCityViewController> self();
  const CityLists::City* cityAt(const NSIndexPath& indexPath) const;
  void placeViews(const std::shared_ptr<UIView>& band);

  SelectCityBlock selectCity_;
  CityLists lists_;
  std::shared_ptr<UISearchBar> searchBar_;
  std::shared_ptr<UITableView> myTabeleView_;
  std::shared_ptr<UILabel> localCityStrLabel_;
  std::shared_ptr<UILabel> localCityLabel_;
};
