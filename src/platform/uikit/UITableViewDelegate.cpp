/*
 * Supplies the default row height: the table's own rowHeight, so a delegate without an override
 * gets the table's uniform height.
 */
#include "platform/uikit/UITableViewDelegate.h"

#include "platform/uikit/UITableView.h"

double UITableViewDelegate::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                             const NSIndexPath&) {
  return tableView.rowHeight();
}
