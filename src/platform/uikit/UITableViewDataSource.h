#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/NSIndexPath.h"

class UITableView;
class UITableViewCell;

// What a table asks of its data source. The first two are required; the
// defaults of the others do what the platform does when a data source does not
// answer: one section, no header titles, no section index, an index title
// leading to the section of its position.
class UITableViewDataSource {
 public:
  virtual ~UITableViewDataSource() = default;

  virtual long tableViewNumberOfRowsInSection(UITableView& tableView, long section) = 0;
  virtual std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(
      UITableView& tableView, const NSIndexPath& indexPath) = 0;

  virtual long numberOfSectionsInTableView(UITableView&) { return 1; }
  virtual std::optional<std::string> tableViewTitleForHeaderInSection(UITableView&, long) {
    return std::nullopt;
  }
  virtual std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) { return {}; }
  virtual long tableViewSectionForSectionIndexTitleAtIndex(UITableView&, const std::string&,
                                                           long index) {
    return index;
  }
};
