/*
 * Tests UITableView against FakeSource, which is both the data source and the delegate. FakeSource
 * has three sections of 3, 20 and 5 rows, a fixed row height of 60, and titles "a", "b" and "c"
 * that serve as both headers and the index. The fixture builds a 375 by 200 plain table, connects
 * the source and lays it out once. The geometry in the tests follows from 22-point headers:
 * section b starts at 202 and its first row at 224. The tests cover visible rows, cell reuse on
 * scroll and reload, index and row taps, hit testing through a window, painting order, separators
 * and weak references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/uikit/UITableView.h"

#include "ExpectedFile.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/DisplayList.h"
#include "platform/uikit/UIWindow.h"

namespace {

// Sections of numbered rows "s.r"; the index lists the section titles.
struct FakeSource : UITableViewDataSource, UITableViewDelegate {
  long tableViewNumberOfRowsInSection(UITableView&, long section) override {
    // The section is used as a vector index unchecked, so the table is trusted to ask only for
    // sections below numberOfSectionsInTableView.
    return rows[static_cast<std::size_t>(section)];
  }
  long numberOfSectionsInTableView(UITableView&) override { return static_cast<long>(rows.size()); }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                  const NSIndexPath& p) override {
    // A new cell is made, and counted in made, only when the reuse pool has none, so made measures
    // how much reuse happened.
    auto cell = table.dequeueReusableCellWithIdentifier("cell");
    if (!cell) {
      cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "cell");
      ++made;
    }
    cell->textLabel()->setText(std::to_string(p.section) + "." + std::to_string(p.row));
    return cell;
  }
  std::optional<std::string> tableViewTitleForHeaderInSection(UITableView&, long s) override {
    return titles[static_cast<std::size_t>(s)];
  }
  std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) override { return titles; }
  long tableViewSectionForSectionIndexTitleAtIndex(UITableView&, const std::string& title,
                                                   long) override {
    // Title "c" maps to section 2 and every other title maps to section 0, so a test can see that
    // the table obeys the data source rather than the index position.
    return title == "c" ? 2 : 0;
  }
  double tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 60; }
  void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
    selected.push_back(p);
  }

  std::vector<long> rows{3, 20, 5};
  std::vector<std::string> titles{"a", "b", "c"};
  std::vector<NSIndexPath> selected;
  int made = 0;
};

class UITableViewTest : public ::testing::Test {
 protected:
  // Layout loads the data and creates the cells for the rows in sight (0.0 to 0.2) before any test
  // body runs.
  void SetUp() override {
    table->setDataSource(source);
    table->setDelegate(source);
    table->layoutIfNeeded();
  }

  std::vector<std::string> visibleTexts() const {
    std::vector<std::string> out;
    // Each visible path has a cell, so dereferencing the label text here assumes every visible row
    // was filled.
    for (const auto& p : table->indexPathsForVisibleRows()) {
      out.push_back(*table->cellForRowAtIndexPath(p)->textLabel()->text());
    }
    return out;
  }

  // The cells in row order, then the headers, the footer, the index; nothing else.
  void expectChildrenInPaintingOrder() const {
    const auto& children = table->subviews();
    const auto paths = table->indexPathsForVisibleRows();
    // At least one child beyond the cells must exist, because the last child is expected to be the
    // index.
    ASSERT_GE(children.size(), paths.size() + 1);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      EXPECT_EQ(children[i], table->cellForRowAtIndexPath(paths[i])) << i;
    }
    // Every child between the cells and the last one must be a header or footer view.
    for (std::size_t i = paths.size(); i + 1 < children.size(); ++i) {
      EXPECT_STREQ(children[i]->className(), "UITableViewHeaderFooterView") << i;
    }
    EXPECT_STREQ(children.back()->className(), "UITableViewIndex");
  }

  std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
  std::shared_ptr<UITableView> table =
      std::make_shared<UITableView>(CGRectMake(0, 0, 375, 200), UITableViewStylePlain);
};

TEST_F(UITableViewTest, LoadsBeforeItsFirstLayoutAndKeepsCellsOnlyForRowsInSight) {
  EXPECT_EQ(table->numberOfSections(), 3);
  EXPECT_EQ(table->numberOfRowsInSection(1), 20);
  // 3 headers at 22 points plus 3 + 20 + 5 = 28 rows at 60 points gives 66 + 1680 = 1746.
  EXPECT_EQ(table->contentSize().height, 3 * 22 + 28 * 60);
  // Header a (0-22), rows 0.0-0.2 (22-202): the third row reaches into sight.
  EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"0.0", "0.1", "0.2"}));
  // Section 0 ends at 22 + 3 × 60 = 202, and header b takes 202 to 224, so row 1.0 starts at 224.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), CGRectMake(0, 224, 375, 60));
}

TEST_F(UITableViewTest, ScrollingReusesCellsThatLeftTheScreen) {
  const int madeAtFirst = source->made;
  table->scrollBy(600);
  EXPECT_EQ(table->contentOffset().y, 600);
  // Section b's rows start at 224, 60 points each: rows 6 to 9 meet 600-800.
  EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"1.6", "1.7", "1.8", "1.9"}));
  // Scrolling to 600 frees the three cells for rows 0.0 to 0.2; rows 1.6 to 1.8 reuse them and 1.9
  // needs one new cell.
  EXPECT_EQ(source->made, madeAtFirst + 1) << "the three cells that left are filled again";
  expectChildrenInPaintingOrder();
  source->rows = {1, 2, 3};
  table->reloadData();
  // With rows {1, 2, 3} the content is 3 × 22 + 6 × 60 = 426, so the old offset of 600 falls back
  // to 426 − 200 = 226.
  EXPECT_EQ(table->contentOffset().y, 426 - 200) << "clamped to the shorter content";
  // From 226 to 426 only section 2 is in sight, since row 1.1 ends at 224.
  EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"2.0", "2.1", "2.2"}));
  expectChildrenInPaintingOrder();
  table->scrollBy(100000);
  EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 200) << "clamped at the end";
}

TEST_F(UITableViewTest, AnIndexTitleScrollsToTheSectionTheDataSourceNames) {
  ASSERT_EQ(table->sectionIndexTitles(), (std::vector<std::string>{"a", "b", "c"}));
  table->tapSectionIndexTitle("c");
  EXPECT_EQ(table->contentOffset().y, table->rectForSection(2).origin.y);
  table->tapSectionIndexTitle("b");
  // tapSectionIndexTitle goes to whatever section the data source returns, which is 0 for "b".
  EXPECT_EQ(table->contentOffset().y, 0) << "the data source sends b to section 0";
  table->tapSectionIndexTitle("z");
  EXPECT_EQ(table->contentOffset().y, 0) << "a title not shown does nothing";
}

TEST_F(UITableViewTest, ARowTapSelectsAndTellsTheDelegateOnlyForRowsItHas) {
  table->tapRowAtIndexPath({0, 1});
  table->tapRowAtIndexPath({0, 3});
  // Row 0.3 is past section 0's three rows and section 5 does not exist, so both taps are ignored.
  table->tapRowAtIndexPath({5, 0});
  EXPECT_EQ(source->selected, (std::vector<NSIndexPath>{{0, 1}}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 1}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());
}

TEST_F(UITableViewTest, ATapOnTheViewFindsTheRowUnderThePoint) {
  // y = 87 lies in row 0.1, which spans 82 to 142 below header a and row 0.0.
  table->handleTap(CGPoint{100, 22 + 60 + 5});
  table->handleTap(CGPoint{100, 10});  // the header
  EXPECT_EQ(source->selected, (std::vector<NSIndexPath>{{0, 1}}));
}

TEST_F(UITableViewTest, ReloadAsksAgainAndAnEmptySourceLeavesNoRowsNoHeadersNoIndex) {
  source->rows.clear();
  source->titles.clear();
  // The footer stays a subview even when there are no sections.
  table->setTableFooterView(std::make_shared<UIView>());
  table->reloadData();
  EXPECT_EQ(table->numberOfSections(), 0);
  EXPECT_TRUE(table->indexPathsForVisibleRows().empty());
  EXPECT_TRUE(table->sectionIndexTitles().empty());
  ASSERT_EQ(table->subviews().size(), 1u) << "only the footer is left";
  EXPECT_EQ(table->subviews()[0], table->tableFooterView());
  // With no rows the footer sits at y 0; its height stays 0 because the plain UIView was made with
  // no frame.
  EXPECT_EQ(table->tableFooterView()->frame(), CGRectMake(0, 0, 375, 0));
}

// Hands out the same cell for every row, as a careless data source might.
struct OneCellSource : FakeSource {
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&,
                                                                  const NSIndexPath&) override {
    return cell;
  }
  std::shared_ptr<UITableViewCell> cell =
      std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "cell");
};

TEST_F(UITableViewTest, ACellShownForOneRowIsRefusedForTheNextWithALogLine) {
  platform::ScopedLogCapture log;
  auto one = std::make_shared<OneCellSource>();
  one->titles.clear();
  table->setDataSource(one);
  // The reload asks the new source; layoutIfNeeded then places the rows in sight, and the
  // duplicate cell is refused for every row after 0.0.
  table->reloadData();
  table->layoutIfNeeded();
  ASSERT_EQ(table->indexPathsForVisibleRows(), (std::vector<NSIndexPath>{{0, 0}}));
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), one->cell);
  // The shared cell must appear only once in the view tree, even though three rows asked for it.
  EXPECT_EQ(std::count(table->subviews().begin(), table->subviews().end(), one->cell), 1);
  // Rows 0.1 and 0.2 lie in sight too; each was refused once, not at every
  // layout pass.
  EXPECT_EQ(log.messages().size(), 2u);
  table->layoutIfNeeded();
  EXPECT_EQ(log.messages().size(), 2u);
  // Once row 0.0 has gone, the refused rows stay empty until a reload; the
  // first row of section 1 gets the cell.
  table->scrollBy(100);
  EXPECT_EQ(table->indexPathsForVisibleRows(), (std::vector<NSIndexPath>{{1, 0}}));
  table->reloadData();
  EXPECT_EQ(table->indexPathsForVisibleRows(), (std::vector<NSIndexPath>{{0, 1}}));
}

// When one cell is handed back directly, the pool must drop it; otherwise a dequeue for row 0.1 or
// 0.2 could get the same cell, and that row would be refused.
TEST_F(UITableViewTest, ACellHandedBackWithoutADequeueIsNoLongerWaitingInThePool) {
  // At the reload every shown cell waits in the pool; the data source hands
  // row 0.0's back directly and dequeues for the other rows.
  struct KeepingSource : FakeSource {
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& t,
                                                                    const NSIndexPath& p) override {
      return p == NSIndexPath{0, 0} ? kept : FakeSource::tableViewCellForRowAtIndexPath(t, p);
    }
    std::shared_ptr<UITableViewCell> kept;
  };
  auto keeping = std::make_shared<KeepingSource>();
  // The cell is taken before the reload, while row 0.0 still shows it.
  keeping->kept = table->cellForRowAtIndexPath({0, 0});
  table->setDataSource(keeping);
  table->reloadData();
  const auto rows = table->indexPathsForVisibleRows();
  ASSERT_EQ(rows.size(), 3u) << "no row refused";
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), keeping->kept);
  // Two different cells for rows 0.1 and 0.2 show that neither dequeue returned the kept cell.
  EXPECT_NE(table->cellForRowAtIndexPath({0, 1}), table->cellForRowAtIndexPath({0, 2}));
  expectChildrenInPaintingOrder();
}

TEST_F(UITableViewTest, ATapOnACellTapsItsRowAndAHeldCellIsHighlighted) {
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
  auto screen = std::make_shared<UIView>();
  window->addSubview(screen);
  screen->addSubview(table);
  // The window lays out first; the table's frame is then set again so its height is the 200 points
  // the row positions assume.
  window->layoutIfNeeded();
  table->setFrame(CGRectMake(0, 0, 375, 200));
  auto cell = table->cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(cell);
  // Touch events carry window coordinates, so the cell's frame is converted to the window before
  // its middle is taken.
  const CGRect r = cell->frameInWindow();
  const CGPoint middle{CGRectGetMidX(r), CGRectGetMidY(r)};
  UIEvent down;
  down.type = UIEvent::Type::TouchDown;
  down.location = middle;
  ASSERT_TRUE(window->sendEvent(down));
  EXPECT_TRUE(cell->isHighlighted());
  // TouchDown only highlights; selection and the delegate call wait for TouchUp at the same point.
  EXPECT_TRUE(source->selected.empty()) << "nothing happens before the finger comes up";
  UIEvent up = down;
  up.type = UIEvent::Type::TouchUp;
  ASSERT_TRUE(window->sendEvent(up));
  EXPECT_FALSE(cell->isHighlighted());
  EXPECT_EQ(source->selected, (std::vector<NSIndexPath>{{0, 1}}));
  EXPECT_EQ(table->indexPathForCell(*cell), (NSIndexPath{0, 1}));
}

TEST_F(UITableViewTest, ATapOnAFloatingHeaderSelectsNoRowBeneathIt) {
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
  auto screen = std::make_shared<UIView>();
  window->addSubview(screen);
  screen->addSubview(table);
  window->layoutIfNeeded();
  table->setFrame(CGRectMake(0, 0, 375, 200));
  // Header b begins at 202, so at offset 300 it is pinned at the top (table y 0 to 22) over row
  // 1.1, which spans content 284 to 344.
  table->setContentOffset(CGPoint{0, 300});  // header b floats over row 1.1
  // The window reports the tap as handled, but the pinned header catches it and no row beneath is
  // selected.
  EXPECT_TRUE(window->tapAtPoint(CGPoint{100, 10}));
  EXPECT_TRUE(source->selected.empty());
  // Table y 30 is content y 330, still row 1.1 but below the header, so the row is selected.
  EXPECT_TRUE(window->tapAtPoint(CGPoint{100, 30}));
  ASSERT_EQ(source->selected.size(), 1u);
  EXPECT_EQ(source->selected[0], (NSIndexPath{1, 1}));
}

// Records the view and all its descendants into a display list and returns that list as text, for
// comparison with an expected file.
std::string recordedTable(const UIView& view) {
  platform::DisplayList list;
  view.recordSubtree(list);
  return list.dump();
}

TEST_F(UITableViewTest, DrawsRowsWithSeparatorsTheFloatingHeaderAndTheIndex) {
  table->setFrame(CGRectMake(0, 0, 375, 150));
  // At offset 250, section b's header at 202 has scrolled away, so the table draws it pinned to
  // the top.
  table->setContentOffset(CGPoint{0, 250});  // in section b, its header floating on top
  table->tapRowAtIndexPath({1, 1});
  EXPECT_TRUE(platform::testing::matchesExpectedFile(recordedTable(*table),
                                                     "platform/uikit/expected/draw/Table.txt"));
}

// One section of one row, 22 + 60 points, in a table 200 high: the lines
// drawn are the row's and those of the empty rows after it.
struct SeparatorCase {
  const char* what;
  bool footer;
  UITableViewCellSeparatorStyle style;
  std::vector<double> lines;
};

TEST_F(UITableViewTest, AFooterViewEndsTheLinesAtTheLastRow) {
  // Row 0.0 spans 22 to 82; its line is at 81.75, and lines for empty rows follow every 44 points
  // while they stay inside the 200-point height (the next one, 213.75, would not).
  const SeparatorCase cases[] = {
      {"without a footer the empty rows are lined a row height apart",
       false,
       UITableViewCellSeparatorStyleSingleLine,
       {81.75, 125.75, 169.75}},
      {"with a footer not even the last row has a line",
       true,
       UITableViewCellSeparatorStyleSingleLine,
       {}},
      {"no lines at all", false, UITableViewCellSeparatorStyleNone, {}},
  };
  source->rows = {1};
  source->titles = {"a"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One table serves every case, so each pass sets the footer and style again and reloads before
    // recording.
    table->setTableFooterView(c.footer ? std::make_shared<UIView>() : nullptr);
    table->setSeparatorStyle(c.style);
    table->reloadData();
    platform::DisplayList list;
    table->recordSubtree(list);
    std::vector<double> lines;
    for (const auto& command : list.commands()) {
      // Only StrokeLine commands count; their start y is taken to be the line's position.
      if (const auto* line = std::get_if<platform::StrokeLine>(&command)) {
        lines.push_back(line->from.y);
      }
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, c.lines) << list.dump();
  }
}

TEST_F(UITableViewTest, TheDataSourceAndDelegateAreHeldWeakly) {
  std::weak_ptr<FakeSource> weak = source;
  // The fixture held the only strong reference, so the source dies here although the table was
  // given it.
  source.reset();
  EXPECT_TRUE(weak.expired());
  table->reloadData();
  // With the data source gone, a reload finds nothing to ask and reports no sections.
  EXPECT_EQ(table->numberOfSections(), 0);
}

}  // namespace
