#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/UITableViewHeaderFooterView.h"
#include "platform/uikit/UITableViewIndex.h"
#include "platform/uikit/UIView.h"

enum UITableViewStyle : long {
  UITableViewStylePlain = 0,
  UITableViewStyleGrouped = 1,
};

enum UITableViewCellSeparatorStyle : long {
  UITableViewCellSeparatorStyleNone = 0,
  UITableViewCellSeparatorStyleSingleLine = 1,
};

// A scrolling list of rows in sections. The table asks its data source for
// the counts, titles and index at every reloadData (and before its first
// layout), asks its delegate for every row's height, and keeps cells only for
// the rows in sight: those are its children, placed in content coordinates
// (the bounds' origin is the scroll offset), with the section headers, the
// footer view and the section index above them. A line separates the rows;
// below the last row a plain table goes on drawing lines a row apart, unless
// it has a footer view.
class UITableView : public UIView {
 public:
  UITableView(CGRect frame, UITableViewStyle style);
  const char* className() const override { return "UITableView"; }

  UITableViewStyle style() const { return style_; }
  std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(const std::shared_ptr<UITableViewDataSource>& dataSource);
  std::shared_ptr<UITableViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate);
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height) { rowHeight_ = height; }
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(UITableViewCellSeparatorStyle style) { separatorStyle_ = style; }
  const UIColor& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const UIColor& color) { separatorColor_ = color; }
  const std::shared_ptr<UIView>& tableFooterView() const { return footer_; }
  void setTableFooterView(std::shared_ptr<UIView> view);

  void reloadData();
  // A cell that left the screen, for the data source to fill again; none
  // when no cell with that identifier is waiting. A cell the data source
  // hands out for a row while it is shown for another is refused, with a log
  // line: that row stays empty until the next reload.
  std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

  // As the data source answered at the last reload.
  long numberOfSections() const { return static_cast<long>(sections_.size()); }
  long numberOfRowsInSection(long section) const;
  std::optional<std::string> headerTitleForSection(long section) const;
  const std::vector<std::string>& sectionIndexTitles() const { return indexTitles_; }
  CGRect rectForSection(long section) const;
  CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath) const;
  std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point) const;
  std::optional<NSIndexPath> indexPathForSelectedRow() const { return selected_; }

  // Rows in sight, in order, and their cells.
  std::vector<NSIndexPath> indexPathsForVisibleRows() const;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath) const;
  std::optional<NSIndexPath> indexPathForCell(const UITableViewCell& cell) const;

  CGPoint contentOffset() const { return bounds().origin; }
  void setContentOffset(CGPoint offset);
  CGSize contentSize() const { return CGSize{frame().size.width, contentHeight_}; }
  // Brings the section's header to the top, as far as the content allows.
  void scrollToSection(long section);

  // A person's gestures.
  void scrollBy(double dy);
  void tapRowAtIndexPath(const NSIndexPath& indexPath);
  void tapSectionIndexAtIndex(std::size_t index);
  // Taps the first index title equal to `title`; a title not shown does nothing.
  void tapSectionIndexTitle(const std::string& title);

  void setFrame(CGRect frame) override;
  void layoutSubviews() override;
  bool handlesTouches() const override { return true; }
  bool handleTap(CGPoint point) override;
  void draw(platform::DisplayList& list, const CGRect& rect) const override;
  void describe(std::string& out) const override;

 private:
  struct Section {
    double top = 0;
    double headerHeight = 0;
    std::optional<std::string> title;
    std::vector<double> rowTops;  // one per row, then the section's end
  };

  bool isValid(const NSIndexPath& indexPath) const;
  void poolCell(const std::shared_ptr<UITableViewCell>& cell);
  bool isShownForAnotherRow(const UITableViewCell& cell) const;
  void takeFromPool(const UITableViewCell& cell);
  void setSeparators();
  void detachPooledCells();
  void fillRows(UITableViewDataSource& source, double top, double bottom);
  void clampOffset();
  NSIndexPath firstPathAtOrBelow(double y) const;
  void layoutVisibleContent();
  void layoutCells(double top, double bottom);
  void layoutHeaders(double top, double bottom);
  void layoutIndex();

  UITableViewStyle style_;
  std::weak_ptr<UITableViewDataSource> dataSource_;
  std::weak_ptr<UITableViewDelegate> delegate_;
  double rowHeight_ = 44;
  double sectionHeaderHeight_ = 22;
  UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyleSingleLine;
  UIColor separatorColor_ = UIColor(0.784, 0.78, 0.8, 1);
  std::shared_ptr<UIView> footer_;
  bool needsReload_ = true;
  std::vector<Section> sections_;
  std::vector<std::string> indexTitles_;
  double contentHeight_ = 0;
  std::optional<NSIndexPath> selected_;
  std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> visibleCells_;
  std::set<NSIndexPath> refusedRows_;
  std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> reusePool_;
  std::vector<std::shared_ptr<UITableViewHeaderFooterView>> headers_;
  std::shared_ptr<UITableViewIndex> index_;
};
