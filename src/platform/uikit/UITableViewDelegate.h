#pragma once

#include "platform/uikit/NSIndexPath.h"

class UITableView;

// Optional methods; the defaults do what the platform does without a delegate.
class UITableViewDelegate {
 public:
  virtual ~UITableViewDelegate() = default;

  // The table's rowHeight unless the delegate answers otherwise.
  virtual double tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath&);
  virtual void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {}
};
