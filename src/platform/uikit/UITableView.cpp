/*
 * Lays out a scrolling list of sections and rows from a data source, and makes cells only for rows
 * inside the visible band. reloadData asks the data source for each section's title and row count
 * and asks the delegate for each row height. It stores the running row tops per section, which the
 * geometry queries and hit tests then binary-search. Setting the data source or the delegate only
 * marks the table stale; layoutSubviews or a tap reloads it. Each layout pass pools cells that
 * left the band, asks for newly visible rows, detaches unused pooled cells, orders cells first and
 * then places the headers, footer and section index.
 */
#include "platform/uikit/UITableView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NSLog.h"
#include "platform/uikit/DisplayList.h"
#include "platform/uikit/ViewTreeDump.h"

UITableView::UITableView(CGRect frame, UITableViewStyle style) : UIView(frame), style_(style) {
  setBackgroundColor(UIColor::whiteColor());
  // Clipping hides rows scrolled past the table's edges.
  setClipsToBounds(true);
}

void UITableView::setDataSource(const std::shared_ptr<UITableViewDataSource>& dataSource) {
  dataSource_ = dataSource;
  // Only marks the table stale. Rows are read again at the next layout or tap.
  needsReload_ = true;
}

void UITableView::setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate) {
  delegate_ = delegate;
  needsReload_ = true;
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
  // The old footer leaves first. The new footer's height enters contentHeight_ only at the next
  // reload.
  if (footer_) {
    footer_->removeFromSuperview();
  }
  footer_ = std::move(view);
  if (footer_) {
    addSubview(footer_);
  }
}

void UITableView::reloadData() {
  needsReload_ = false;
  // Keeps the table alive while the data source and the delegate are called.
  const auto keep = shared_from_this();
  // The cells stay children for now: those filled again keep their place,
  // and the pool hands them out in row order.
  for (auto it = visibleCells_.rbegin(); it != visibleCells_.rend(); ++it) {
    // Pooling the last row first leaves row 0's cell at the back of its list, which is where
    // dequeue takes from.
    poolCell(it->second);
  }
  visibleCells_.clear();
  // Rows refused for a duplicate cell are asked for again after a reload.
  refusedRows_.clear();
  // The selection does not survive a reload.
  selected_.reset();
  sections_.clear();

  // Hold both for the whole reload: a data source may let the last other
  // reference go while it answers.
  const auto source = dataSource();
  const auto rowDelegate = delegate();
  // A negative section count from the data source is treated as zero, and so is a negative row
  // count below.
  const long count = source ? std::max(0L, source->numberOfSectionsInTableView(*this)) : 0;
  double y = 0;
  for (long s = 0; s < count; ++s) {
    Section section;
    section.top = y;
    section.title = source->tableViewTitleForHeaderInSection(*this, s);
    // Only sections with a title get header space.
    section.headerHeight = section.title ? sectionHeaderHeight_ : 0;
    y += section.headerHeight;
    const long rows = std::max(0L, source->tableViewNumberOfRowsInSection(*this, s));
    // Keeps one more top than there are rows, and the last entry is the section's end, so row r
    // spans tops[r] to tops[r+1]. Example: 44-point rows starting at y = 22 give the tops 22, 66
    // and 110 for two rows.
    section.rowTops.reserve(static_cast<std::size_t>(rows) + 1);
    for (long r = 0; r < rows; ++r) {
      section.rowTops.push_back(y);
      const NSIndexPath path{s, r};
      // Without a delegate, every row uses rowHeight_.
      y += rowDelegate ? rowDelegate->tableViewHeightForRowAtIndexPath(*this, path) : rowHeight_;
    }
    section.rowTops.push_back(y);
    sections_.push_back(std::move(section));
  }
  indexTitles_ =
      source ? source->sectionIndexTitlesForTableView(*this) : std::vector<std::string>{};
  // The footer follows the last row and adds its current height to the content.
  contentHeight_ = y + (footer_ ? footer_->frame().size.height : 0);
  // Content that became shorter pulls the offset back into range before the cells are placed.
  clampOffset();
  layoutVisibleContent();
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
  auto found = reusePool_.find(identifier);
  // Null when no cell waits under that identifier, in which case the data source makes a new one.
  if (found == reusePool_.end() || found->second.empty()) {
    return nullptr;
  }
  auto cell = std::move(found->second.back());
  found->second.pop_back();
  // A reused cell comes back unselected and unhighlighted. fillRows sets its selection afterwards.
  cell->setSelected(false);
  cell->setHighlighted(false);
  return cell;
}

void UITableView::poolCell(const std::shared_ptr<UITableViewCell>& cell) {
  // Cells without a reuse identifier are not kept and leave the table right away.
  if (cell->reuseIdentifier()) {
    reusePool_[*cell->reuseIdentifier()].push_back(cell);
  } else {
    cell->removeFromSuperview();
  }
}

bool UITableView::isShownForAnotherRow(const UITableViewCell& cell) const {
  // Compares addresses, so this finds the same cell object already placed at some path.
  return std::any_of(visibleCells_.begin(), visibleCells_.end(),
                     [&cell](const auto& entry) { return entry.second.get() == &cell; });
}

// A data source may hand back a waiting cell without dequeuing it; it must
// not wait any longer.
void UITableView::takeFromPool(const UITableViewCell& cell) {
  if (!cell.reuseIdentifier()) {
    return;
  }
  auto found = reusePool_.find(*cell.reuseIdentifier());
  if (found != reusePool_.end()) {
    std::erase_if(found->second, [&cell](const auto& waiting) { return waiting.get() == &cell; });
  }
}

// Pooled cells that were not filled again leave the screen.
void UITableView::detachPooledCells() {
  for (auto& [identifier, cells] : reusePool_) {
    for (const auto& cell : cells) {
      // Only cells that are still children of this table are removed. A cell moved elsewhere is
      // left alone.
      if (cell->superview().get() == this) {
        cell->removeFromSuperview();
      }
    }
  }
}

long UITableView::numberOfRowsInSection(long section) const {
  if (section < 0 || section >= numberOfSections()) {
    return 0;
  }
  // The tops list holds one more entry than the section has rows.
  return static_cast<long>(sections_[static_cast<std::size_t>(section)].rowTops.size()) - 1;
}

std::optional<std::string> UITableView::headerTitleForSection(long section) const {
  if (section < 0 || section >= numberOfSections()) {
    return std::nullopt;
  }
  return sections_[static_cast<std::size_t>(section)].title;
}

bool UITableView::isValid(const NSIndexPath& p) const {
  return p.section >= 0 && p.section < numberOfSections() && p.row >= 0 &&
         p.row < numberOfRowsInSection(p.section);
}

CGRect UITableView::rectForSection(long section) const {
  if (section < 0 || section >= numberOfSections()) {
    return CGRectZero;
  }
  const Section& s = sections_[static_cast<std::size_t>(section)];
  // Spans from the section's top, header included, to the bottom of its last row.
  return CGRectMake(0, s.top, frame().size.width, s.rowTops.back() - s.top);
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& p) const {
  if (!isValid(p)) {
    return CGRectZero;
  }
  const auto& tops = sections_[static_cast<std::size_t>(p.section)].rowTops;
  const auto row = static_cast<std::size_t>(p.row);
  return CGRectMake(0, tops[row], frame().size.width, tops[row + 1] - tops[row]);
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) const {
  // The last section starting at or above the point, then its row by the same search.
  auto section = std::upper_bound(sections_.begin(), sections_.end(), point.y,
                                  [](double y, const Section& s) { return y < s.top; });
  // A point above the first section's top, or a table with no sections, hits no row.
  if (section == sections_.begin()) {
    return std::nullopt;
  }
  --section;
  const auto& tops = section->rowTops;
  auto row = std::upper_bound(tops.begin(), tops.end(), point.y);
  // A point on the header, before the first top, or at or past the section's end hits no row.
  // Example: with tops 22, 66 and 110, y = 70 makes upper_bound point at 110 (index 2), which
  // gives row 1.
  if (row == tops.begin() || row == tops.end()) {
    return std::nullopt;
  }
  return NSIndexPath{static_cast<long>(section - sections_.begin()),
                     static_cast<long>(row - tops.begin()) - 1};
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() const {
  std::vector<NSIndexPath> out;
  for (const auto& [path, cell] : visibleCells_) {
    out.push_back(path);
  }
  return out;
}

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const NSIndexPath& p) const {
  // Only visible rows have cells, so a row off screen answers null.
  auto found = visibleCells_.find(p);
  return found == visibleCells_.end() ? nullptr : found->second;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) const {
  for (const auto& [path, shown] : visibleCells_) {
    if (shown.get() == &cell) {
      return path;
    }
  }
  return std::nullopt;
}

void UITableView::clampOffset() {
  // Example: content 1000 points tall in a 667-point frame allows offsets from 0 to 333. Content
  // shorter than the frame allows only 0.
  const double maxY = std::max(0.0, contentHeight_ - frame().size.height);
  setBoundsOrigin(CGPoint{0, std::clamp(bounds().origin.y, 0.0, maxY)});
}

void UITableView::setContentOffset(CGPoint offset) {
  // The horizontal offset is always zero.
  setBoundsOrigin(CGPoint{0, offset.y});
  clampOffset();
  layoutVisibleContent();
}

void UITableView::scrollToSection(long section) {
  if (section >= 0 && section < numberOfSections()) {
    setContentOffset(CGPoint{0, sections_[static_cast<std::size_t>(section)].top});
  }
}

void UITableView::scrollBy(double dy) {
  setContentOffset(CGPoint{0, contentOffset().y + dy});
}

void UITableView::tapRowAtIndexPath(const NSIndexPath& p) {
  // The rows a person sees are the loaded ones.
  if (needsReload_) {
    reloadData();
  }
  if (!isValid(p)) {
    return;
  }
  // Keeps the table alive through the delegate call.
  const auto keep = shared_from_this();
  // The previously selected cell, if it is visible, is cleared before the new one is marked.
  if (selected_) {
    if (auto cell = cellForRowAtIndexPath(*selected_)) {
      cell->setSelected(false);
    }
  }
  // The selection is stored even when the row's cell is off screen. fillRows marks the cell when
  // it appears.
  selected_ = p;
  if (auto cell = cellForRowAtIndexPath(p)) {
    cell->setSelected(true);
  }
  if (auto d = delegate()) {
    d->tableViewDidSelectRowAtIndexPath(*this, p);
  }
}

void UITableView::tapSectionIndexAtIndex(std::size_t index) {
  if (needsReload_) {
    reloadData();
  }
  if (index >= indexTitles_.size()) {
    return;
  }
  const auto keep = shared_from_this();
  // The title is copied because the data source's answer may lead to a reload that replaces
  // indexTitles_.
  const std::string title = indexTitles_[index];
  if (auto source = dataSource()) {
    // The data source maps the title to a section. An answer out of range scrolls nowhere.
    scrollToSection(source->tableViewSectionForSectionIndexTitleAtIndex(*this, title,
                                                                        static_cast<long>(index)));
  }
}

void UITableView::tapSectionIndexTitle(const std::string& title) {
  // The first matching title wins. An unknown title does nothing.
  auto found = std::find(indexTitles_.begin(), indexTitles_.end(), title);
  if (found != indexTitles_.end()) {
    tapSectionIndexAtIndex(static_cast<std::size_t>(found - indexTitles_.begin()));
  }
}

void UITableView::setFrame(CGRect frame) {
  // Only a change of size re-lays the content, and only while the loaded data is current. A stale
  // table waits for layoutSubviews to reload.
  const bool resized = frame.size != this->frame().size;
  UIView::setFrame(frame);
  if (resized && !needsReload_) {
    clampOffset();
    layoutVisibleContent();
  }
}

void UITableView::layoutSubviews() {
  if (needsReload_) {
    reloadData();
  } else {
    layoutVisibleContent();
  }
}

bool UITableView::handleTap(CGPoint point) {
  if (auto path = indexPathForRowAtPoint(point)) {
    tapRowAtIndexPath(*path);
  }
  // Taps are always consumed, even between rows or below the last row.
  return true;
}

void UITableView::layoutVisibleContent() {
  const double top = contentOffset().y;
  const double bottom = top + frame().size.height;
  layoutCells(top, bottom);
  layoutHeaders(top, bottom);
  if (footer_) {
    // The footer sits right after the last row, or at 0 when there are no sections.
    footer_->setFrame(CGRectMake(0, sections_.empty() ? 0 : sections_.back().rowTops.back(),
                                 frame().size.width, footer_->frame().size.height));
  }
  layoutIndex();
}

// The row at `y`, or the first row after it when `y` falls on a header.
NSIndexPath UITableView::firstPathAtOrBelow(double y) const {
  auto section = std::upper_bound(sections_.begin(), sections_.end(), y,
                                  [](double v, const Section& s) { return v < s.top; });
  if (section == sections_.begin()) {
    // A y above every section starts from the first row.
    return NSIndexPath{0, 0};
  }
  --section;
  const auto& tops = section->rowTops;
  const auto row = std::upper_bound(tops.begin(), tops.end(), y) - tops.begin();
  // When y falls on a header, upper_bound returns the first top, so row - 1 is -1 and is clamped
  // to 0. Past the section's end the result equals the row count, so fillRows's row loop ends at
  // once and moves on to the next section.
  return NSIndexPath{static_cast<long>(section - sections_.begin()), std::max(0L, row - 1L)};
}

void UITableView::layoutCells(double top, double bottom) {
  for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
    const CGRect rect = rectForRowAtIndexPath(it->first);
    // A cell whose row lies wholly above or below the band is pooled. A row that only touches an
    // edge counts as outside.
    if (CGRectGetMaxY(rect) <= top || CGRectGetMinY(rect) >= bottom) {
      poolCell(it->second);
      it = visibleCells_.erase(it);
    } else {
      ++it;
    }
  }
  if (const auto source = dataSource()) {
    fillRows(*source, top, bottom);
  }
  // Pooled cells that the data source did not take back leave the view here.
  detachPooledCells();
  // Cells lie first among the children, in row order; after a reload they
  // mostly are already.
  long index = 0;
  for (const auto& [path, cell] : visibleCells_) {
    const auto at = static_cast<std::size_t>(index);
    // A cell is moved only when it is not already at its place, so a layout that changed nothing
    // reorders nothing.
    if (at >= subviews().size() || subviews()[at] != cell) {
      insertSubviewAtIndex(cell, index);
    }
    ++index;
  }
  setSeparators();
}

// Every row has its line but the last when a footer view ends the table.
void UITableView::setSeparators() {
  std::optional<NSIndexPath> last;
  // Walks back from the last section, skipping empty ones, to find the last row of the whole
  // table.
  for (long s = numberOfSections() - 1; s >= 0 && !last; --s) {
    if (numberOfRowsInSection(s) > 0) {
      last = NSIndexPath{s, numberOfRowsInSection(s) - 1};
    }
  }
  for (const auto& [path, cell] : visibleCells_) {
    const bool lined =
        separatorStyle_ != UITableViewCellSeparatorStyleNone && !(footer_ && path == last);
    // A null colour means the cell draws no line.
    cell->setSeparatorColor(lined ? std::optional<UIColor>(separatorColor_) : std::nullopt);
  }
}

void UITableView::fillRows(UITableViewDataSource& source, double top, double bottom) {
  NSIndexPath path = firstPathAtOrBelow(top);
  for (; path.section < numberOfSections(); ++path.section, path.row = 0) {
    // A section that starts at or below the band's bottom ends the fill.
    if (sections_[static_cast<std::size_t>(path.section)].top >= bottom) {
      break;
    }
    for (; path.row < numberOfRowsInSection(path.section); ++path.row) {
      const CGRect rect = rectForRowAtIndexPath(path);
      if (CGRectGetMinY(rect) >= bottom) {
        break;
      }
      // Rows already shown, or refused earlier, are not asked for again.
      if (CGRectGetMaxY(rect) <= top || visibleCells_.contains(path) ||
          refusedRows_.contains(path)) {
        continue;
      }
      auto cell = source.tableViewCellForRowAtIndexPath(*this, path);
      if (!cell) {
        continue;
      }
      // A cell already shown at another path would be placed twice. The row stays empty until a
      // reload clears refusedRows_.
      if (isShownForAnotherRow(*cell)) {
        refusedRows_.insert(path);
        NSLog("UITableView: the data source returned a cell that is shown for another row; row " +
              std::to_string(path.row) + " of section " + std::to_string(path.section) +
              " stays empty");
        continue;
      }
      takeFromPool(*cell);
      // A cell reused from the pool in the same pass is still a child and keeps its place.
      // layoutCells reorders it afterwards.
      const bool fresh = cell->superview().get() != this;
      const bool resized = cell->frame().size != rect.size;
      cell->setFrame(rect);
      cell->setSelected(selected_ == path);
      const auto at = visibleCells_.emplace(path, cell).first;
      if (fresh) {
        // Inserted at its rank among the visible cells, which keeps the cells in row order and
        // ahead of the headers.
        insertSubviewAtIndex(cell, static_cast<long>(std::distance(visibleCells_.begin(), at)));
      }
      // Layout runs only for cells that are new here or whose size changed.
      if (fresh || resized) {
        cell->layoutIfNeeded();
      }
    }
  }
}

void UITableView::layoutHeaders(double top, double bottom) {
  std::size_t used = 0;
  for (const Section& s : sections_) {
    const double end = s.rowTops.back();
    // Sections without a title, and sections outside the band, get no header.
    if (!s.title || end <= top || s.top >= bottom) {
      continue;
    }
    // A plain table keeps the header of the section at the top in sight
    // until the section's end pushes it away.
    double y = s.top;
    if (style_ == UITableViewStylePlain && top > s.top) {
      // Example, plain style, with section top 0, end 300 and a 22-point header: offset 100 puts
      // the header at 100, while offset 290 gives min(290, 278) = 278, so the section's end pushes
      // the header up.
      y = std::min(top, end - s.headerHeight);
    }
    // Header views are reused by position. A new one is made only when more headers are visible
    // than ever before.
    if (used == headers_.size()) {
      headers_.push_back(std::make_shared<UITableViewHeaderFooterView>());
    }
    const auto& header = headers_[used++];
    if (header->superview().get() != this) {
      // Headers stand above the cells.
      insertSubviewAtIndex(header, static_cast<long>(visibleCells_.size() + used - 1));
    }
    header->setFrame(CGRectMake(0, y, frame().size.width, s.headerHeight));
    header->textLabel()->setText(s.title);
    header->layoutIfNeeded();
  }
  // Spare headers leave the view but are kept for later passes.
  for (std::size_t i = used; i < headers_.size(); ++i) {
    headers_[i]->removeFromSuperview();
  }
}

void UITableView::layoutIndex() {
  if (indexTitles_.empty()) {
    // With no titles the index leaves the view, but the object is kept.
    if (index_) {
      index_->removeFromSuperview();
    }
    return;
  }
  if (!index_) {
    index_ = std::make_shared<UITableViewIndex>();
    std::weak_ptr<UITableView> weak = std::static_pointer_cast<UITableView>(shared_from_this());
    // The capture is weak, so the index, which the table owns, does not keep the table alive.
    index_->setOnTapTitle([weak](std::size_t i) {
      if (auto table = weak.lock()) {
        table->tapSectionIndexAtIndex(i);
      }
    });
  }
  if (index_->titles() != indexTitles_) {
    index_->setTitles(indexTitles_);
  }
  // The index is placed at the scroll offset along the right edge, so it stays put on screen while
  // the content scrolls.
  index_->setFrame(CGRectMake(frame().size.width - UITableViewIndex::kWidth, contentOffset().y,
                              UITableViewIndex::kWidth, frame().size.height));
  if (index_->superview().get() != this) {
    addSubview(index_);
  }
}

void UITableView::draw(platform::DisplayList& list, const CGRect& rect) const {
  UIView::draw(list, rect);
  // Filler lines are drawn only when there is no footer, separators are on and the row height is
  // positive. With a row height of zero or less, the loop below would not advance.
  if (footer_ || separatorStyle_ == UITableViewCellSeparatorStyleNone || rowHeight_ <= 0) {
    return;
  }
  // Lines for the empty rows below the last one, as far as the table reaches.
  const double top = contentOffset().y;
  const double bottom = top + rect.size.height;
  const double end = sections_.empty() ? 0 : sections_.back().rowTops.back();
  double y = end + rowHeight_;
  if (y < top) {
    // Jumps to the first filler line at or below the visible top. Example: end 100, row height 44
    // and top 300 give a start of 144, then ceil(156 / 44) = 4 steps, so y = 320.
    y += std::ceil((top - y) / rowHeight_) * rowHeight_;
  }
  for (; y <= bottom; y += rowHeight_) {
    // Converts content y into rect coordinates. The -0.25 shift places the half-point line just
    // above the row boundary.
    const double at = rect.origin.y + y - top - 0.25;
    list.strokeLine({rect.origin.x + 15, at}, {CGRectGetMaxX(rect), at}, separatorColor_, 0.5);
  }
}

void UITableView::describe(std::string& out) const {
  UIView::describe(out);
  out += " sections=" + std::to_string(sections_.size());
  out += " content=" + platform::formatNumber(contentHeight_);
}
