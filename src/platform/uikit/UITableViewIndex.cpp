/*
 * Lays out the titles as a vertically centred column of fixed-height slots. A tap's y is mapped to
 * a slot number, which goes to the handler the table installs. draw paints each non-empty title
 * centred in its slot, and describe lists every title.
 */
#include "platform/uikit/UITableViewIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/DisplayList.h"
#include "platform/uikit/ViewTreeDump.h"

UITableViewIndex::UITableViewIndex() = default;

// The titles stand in a column centred on the index's height.
double UITableViewIndex::firstTitleY() const {
  // Example: a 300-high index with 5 titles has a 70-point column starting at y 115; a column
  // taller than the index starts at 0 and runs past its bottom.
  const double column = kTitleHeight * static_cast<double>(titles_.size());
  return std::max(0.0, (frame().size.height - column) / 2);
}

CGRect UITableViewIndex::rectForTitleAtIndex(std::size_t index) const {
  return CGRectMake(0, firstTitleY() + kTitleHeight * static_cast<double>(index), kWidth,
                    kTitleHeight);
}

bool UITableViewIndex::handleTap(CGPoint point) {
  // Subtracting the bounds origin and the column's start gives the distance into the column; with
  // the column at 115, a tap at y 130 gives 15, so slot 1.
  const double offset = point.y - bounds().origin.y - firstTitleY();
  // Taps above the column, or on an index with no titles, are still consumed.
  if (titles_.empty() || offset < 0) {
    return true;
  }
  const auto index = static_cast<std::size_t>(std::floor(offset / kTitleHeight));
  // A tap below the last title gives a slot past the end and is consumed without calling the
  // handler.
  if (index < titles_.size() && onTap_) {
    onTap_(index);
  }
  return true;
}

void UITableViewIndex::draw(platform::DisplayList& list, const CGRect& rect) const {
  UIView::draw(list, rect);
  for (std::size_t i = 0; i < titles_.size(); ++i) {
    // An empty title keeps its slot, so the positions of later titles do not move.
    if (titles_[i].empty()) {
      continue;
    }
    const CGRect r = rectForTitleAtIndex(i);
    list.drawText({CGRectMake(rect.origin.x + r.origin.x, rect.origin.y + r.origin.y, r.size.width,
                              r.size.height),
                   titles_[i], font_, color_, platform::TextAlignment::Center, 1});
  }
}

void UITableViewIndex::describe(std::string& out) const {
  UIView::describe(out);
  out += " titles=[";
  for (std::size_t i = 0; i < titles_.size(); ++i) {
    if (i > 0) {
      out += ',';
    }
    out += platform::formatText(titles_[i]);
  }
  out += "]";
}
