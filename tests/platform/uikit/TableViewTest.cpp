#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UITableView.h"

namespace {

// Sections of numbered rows "s.r"; the index lists the section titles.
struct FakeSource : UITableViewDataSource, UITableViewDelegate {
  long tableViewNumberOfRowsInSection(UITableView&, long section) override {
    return rows[static_cast<std::size_t>(section)];
  }
  long numberOfSectionsInTableView(UITableView&) override { return static_cast<long>(rows.size()); }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                  const NSIndexPath& p) override {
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
  void SetUp() override {
    table->setDataSource(source);
    table->setDelegate(source);
    table->layoutIfNeeded();
  }

  std::vector<std::string> visibleTexts() const {
    std::vector<std::string> out;
    for (const auto& p : table->indexPathsForVisibleRows()) {
      out.push_back(*table->cellForRowAtIndexPath(p)->textLabel()->text());
    }
    return out;
  }

  // The cells in row order, then the headers, the footer, the index; nothing else.
  void expectChildrenInPaintingOrder() const {
    const auto& children = table->subviews();
    const auto paths = table->indexPathsForVisibleRows();
    ASSERT_GE(children.size(), paths.size() + 1);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      EXPECT_EQ(children[i], table->cellForRowAtIndexPath(paths[i])) << i;
    }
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
  EXPECT_EQ(table->contentSize().height, 3 * 22 + 28 * 60);
  // Header a (0-22), rows 0.0-0.2 (22-202): the third row reaches into sight.
  EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"0.0", "0.1", "0.2"}));
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), CGRectMake(0, 224, 375, 60));
}

TEST_F(UITableViewTest, ScrollingReusesCellsThatLeftTheScreen) {
  const int madeAtFirst = source->made;
  table->scrollBy(600);
  EXPECT_EQ(table->contentOffset().y, 600);
  // Section b's rows start at 224, 60 points each: rows 6 to 9 meet 600-800.
  EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"1.6", "1.7", "1.8", "1.9"}));
  EXPECT_EQ(source->made, madeAtFirst + 1) << "the three cells that left are filled again";
  expectChildrenInPaintingOrder();
  source->rows = {1, 2, 3};
  table->reloadData();
  EXPECT_EQ(table->contentOffset().y, 426 - 200) << "clamped to the shorter content";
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
  EXPECT_EQ(table->contentOffset().y, 0) << "the data source sends b to section 0";
  table->tapSectionIndexTitle("z");
  EXPECT_EQ(table->contentOffset().y, 0) << "a title not shown does nothing";
}

TEST_F(UITableViewTest, ARowTapSelectsAndTellsTheDelegateOnlyForRowsItHas) {
  table->tapRowAtIndexPath({0, 1});
  table->tapRowAtIndexPath({0, 3});
  table->tapRowAtIndexPath({5, 0});
  EXPECT_EQ(source->selected, (std::vector<NSIndexPath>{{0, 1}}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 1}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());
}

TEST_F(UITableViewTest, ATapOnTheViewFindsTheRowUnderThePoint) {
  table->handleTap(CGPoint{100, 22 + 60 + 5});
  table->handleTap(CGPoint{100, 10});  // the header
  EXPECT_EQ(source->selected, (std::vector<NSIndexPath>{{0, 1}}));
}

TEST_F(UITableViewTest, ReloadAsksAgainAndAnEmptySourceLeavesNoRowsNoHeadersNoIndex) {
  source->rows.clear();
  source->titles.clear();
  table->setTableFooterView(std::make_shared<UIView>());
  table->reloadData();
  EXPECT_EQ(table->numberOfSections(), 0);
  EXPECT_TRUE(table->indexPathsForVisibleRows().empty());
  EXPECT_TRUE(table->sectionIndexTitles().empty());
  ASSERT_EQ(table->subviews().size(), 1u) << "only the footer is left";
  EXPECT_EQ(table->subviews()[0], table->tableFooterView());
  EXPECT_EQ(table->tableFooterView()->frame(), CGRectMake(0, 0, 375, 0));
}

TEST_F(UITableViewTest, TheDataSourceAndDelegateAreHeldWeakly) {
  std::weak_ptr<FakeSource> weak = source;
  source.reset();
  EXPECT_TRUE(weak.expired());
  table->reloadData();
  EXPECT_EQ(table->numberOfSections(), 0);
}

}  // namespace
