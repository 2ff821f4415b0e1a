/*
 * Tests ChooseCityViewController against a small city table written to a temp directory before
 * each test. The stage hosts the chooser in a navigation controller over a home screen, and open()
 * pushes it with a callback that records the chosen city. Typed text posts searches to the main
 * queue, which run only when a test calls runPending, so each test decides when filtering happens.
 * Location fixes and geocoder answers are delivered by hand through the scripted location to fill
 * the local city line. Layout, drawing and view-tree checks are compared against expected files.
 */
#include "city/ChooseCityViewController.h"

#include <gtest/gtest.h>

#include "ChooserStage.h"
#include "CityFixtures.h"
#include "ExpectedFile.h"
#include "ScopedStandardDefaults.h"
#include "TempDir.h"
#include "location/CCLocationManager.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/ViewTreeDump.h"

using cityfixtures::CityRow;

namespace {

using Names = std::vector<std::vector<std::string>>;

// Table order. Sorted: "" (no pinyin, empty pinyin), B, a, b, c, x.
const std::vector<CityRow> kCities = {
    {"北京", "beijing"},
    {"阿坝", "aba"},
    {"Hong Kong", "xianggang"},
    {"包头", "baotou"},
    {"无名", std::nullopt},
    {"鞍山", "anshan"},
    {std::nullopt, "xian"},
    {"西安", "xian"},
    {"北海", "Beihai"},
    {"长沙", "changsha"},
    {"空", ""},
    {"重庆", "chongqing"},
};

// Flattens the sections to names, writing "<absent>" for a record without a name, so expectations
// can show that record.
Names namesOf(const ChooseCityViewController::Sections& sections) {
  Names names;
  for (const auto& section : sections) {
    auto& row = names.emplace_back();
    for (const auto& city : section) {
      row.push_back(city->name().value_or("<absent>"));
    }
  }
  return names;
}

class ChooseCityTest : public ::testing::Test {
 protected:
  // Writes kCities into the directory the stage was given, before any test opens a chooser.
  void SetUp() override { cityfixtures::writeCityTable(dir / "vorlund_cities.db", kCities); }

  // As the home and weather screens open it.
  std::shared_ptr<ChooseCityViewController> open() {
    // Besides recording the city, the callback notes whether the chooser was still top at that
    // moment, compared by class name.
    return stage.open([this](const std::shared_ptr<const ChooseCityModel>& city) {
      chosen.push_back(city);
      stillOnTopWhenCalled =
          nav->topViewController() != nullptr &&
          nav->topViewController()->className() == std::string("ChooseCityViewController");
    });
  }

  // A person types, then the main queue runs the searches that were posted.
  static std::size_t typeAndSearch(ChooseCityViewController& chooser, const std::string& text) {
    // Replaces the whole text, then runs what was posted; the return value is the number of queued
    // tasks that ran.
    chooser.searchBar()->clearText();
    chooser.searchBar()->insertText(text);
    return platform::MainQueue::main().runPending();
  }

  void answerLocation(const std::optional<std::string>& city) {
    // At least one pending request takes the fix. A place answer gives its second argument as the
    // city, and answerNothing reports no place.
    ASSERT_GE(location.source().deliverFix(39.908823, 116.397470), 1u);
    if (city) {
      ASSERT_TRUE(location.geocoder().answerPlace("某区", city));
    } else {
      ASSERT_TRUE(location.geocoder().answerNothing());
    }
  }

  TempDir dir;
  // Standard defaults live in the temp directory, so the CCLastCity values set by tests stay
  // there.
  platform::ScopedStandardDefaults standard{dir.path()};
  ChooserStage stage{dir.path()};
  platform::ScopedScriptedLocation& location = stage.location;
  std::shared_ptr<UIViewController>& home = stage.home;
  std::shared_ptr<UINavigationController>& nav = stage.nav;
  std::shared_ptr<UIWindow>& window = stage.window;
  std::vector<std::shared_ptr<const ChooseCityModel>> chosen;
  bool stillOnTopWhenCalled = false;
};

TEST_F(ChooseCityTest, TheViewTreeAfterTheFirstLayoutPass) {
  auto chooser = open();
  // Before layout the table sits under the search bar with 563 points of height. After layout it
  // moves down by the 33-point band and the 44-point line: 104 + 33 + 44 = 181, with height 437.
  EXPECT_EQ(chooser->myTabeleView()->frame(), CGRectMake(0, 104, 375, 563))
      << "before the first layout pass";
  window->layoutIfNeeded();

  const auto& children = chooser->view()->subviews();
  ASSERT_EQ(children.size(), 4u);
  const auto& band = children[1];
  EXPECT_EQ(children[0], chooser->searchBar());
  EXPECT_EQ(children[2], chooser->localCityLabel());
  EXPECT_EQ(children[3], chooser->myTabeleView());
  EXPECT_EQ(chooser->searchBar()->frame(), CGRectMake(0, 64, 375, 40));
  EXPECT_EQ(band->frame(), CGRectMake(0, 104, 375, 33));
  // Only the parent's subviews hold the band; the chooser keeps no pointer to it.
  EXPECT_EQ(band.use_count(), 1) << "only its parent holds the band";
  EXPECT_EQ(band->subviews(), (std::vector<std::shared_ptr<UIView>>{chooser->localCityStrLabel()}));
  EXPECT_EQ(chooser->localCityStrLabel()->frameInWindow().origin.x, 9);
  // The label starts 9 points in and is centred on the band's middle, 104 + 33 / 2 = 120.5.
  EXPECT_EQ(CGRectGetMidY(chooser->localCityStrLabel()->frameInWindow()),
            CGRectGetMidY(band->frame()));
  EXPECT_EQ(chooser->localCityLabel()->frame(), CGRectMake(9, 137, 375, 44));
  EXPECT_EQ(chooser->myTabeleView()->frame(), CGRectMake(0, 181, 375, 437));
  EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "选择城市");

  EXPECT_TRUE(platform::testing::matchesExpectedFile(platform::dumpViewTree(*chooser->view()),
                                                     "city/expected/ChooseCity.txt"));
}

TEST_F(ChooseCityTest, TheFrameAPainterIsGiven) {
  open();
  EXPECT_TRUE(platform::testing::matchesExpectedFile(window->recordDisplayList().dump(),
                                                     "city/expected/ChooseCityFrame.txt"));
}

TEST_F(ChooseCityTest, TheSearchBarAndTheTableAreBuiltOncePerChooser) {
  auto chooser = std::make_shared<ChooseCityViewController>();
  auto bar = chooser->searchBar();  // before the view exists: it loads on demand
  EXPECT_EQ(chooser->searchBar(), bar);
  EXPECT_EQ(chooser->myTabeleView(), chooser->myTabeleView());
  const auto& children = chooser->view()->subviews();
  EXPECT_EQ(std::count(children.begin(), children.end(), bar), 1);
  EXPECT_EQ(children.size(), 4u);
  // The chooser is both the search bar's delegate and the table's data source.
  EXPECT_EQ(bar->delegate().get(), static_cast<UISearchBarDelegate*>(chooser.get()));
  EXPECT_EQ(chooser->myTabeleView()->dataSource().get(),
            static_cast<UITableViewDataSource*>(chooser.get()));
}

TEST_F(ChooseCityTest, TheLoadedListsFillTheTableWithHeadersIndexAndRows) {
  auto chooser = open();
  window->layoutIfNeeded();
  auto& table = *chooser->myTabeleView();
  // Sections group by the first pinyin letter, case-sensitive, with "" for a missing or empty
  // pinyin, and sort in character order, so "B" comes before "a". Rows inside a section sort by
  // pinyin and keep load order on ties: 包头 (baotou) precedes 北京 (beijing), and the nameless "xian"
  // record precedes 西安.
  EXPECT_EQ(namesOf(chooser->dataSource()), (Names{{"无名", "空"},
                                                   {"北海"},
                                                   {"阿坝", "鞍山"},
                                                   {"包头", "北京"},
                                                   {"长沙", "重庆"},
                                                   {"<absent>", "西安", "Hong Kong"}}));
  EXPECT_EQ(table.sectionIndexTitles(), (std::vector<std::string>{"", "B", "a", "b", "c", "x"}));
  EXPECT_EQ(table.headerTitleForSection(0), "") << "the empty initial heads its section";
  EXPECT_EQ(table.headerTitleForSection(2), "a");
  // Every row is 60 points high.
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).size.height, 60);

  auto cell = table.cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->style(), UITableViewCellStyleDefault);
  EXPECT_EQ(cell->reuseIdentifier(), "cell");
  EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyleBlue);
  EXPECT_EQ(cell->textLabel()->text(), "空");

  // "b" is the fourth index title, so tapping it scrolls section 3 to the top.
  table.tapSectionIndexTitle("b");
  EXPECT_EQ(table.contentOffset().y, table.rectForSection(3).origin.y);
  EXPECT_EQ(table.indexPathsForVisibleRows().front(), (NSIndexPath{3, 0}));
  EXPECT_EQ(chooser->tableViewSectionForSectionIndexTitleAtIndex(table, "z", 3), 0)
      << "an index title not shown gives section 0";
  // Lookup goes by title, not by the index passed: "z" gives 0 whatever the index, and "x" at
  // index 0 gives 5.
  EXPECT_EQ(chooser->tableViewSectionForSectionIndexTitleAtIndex(table, "x", 0), 5);

  table.setContentOffset(CGPoint{0, 0});
  const auto first = table.cellForRowAtIndexPath({0, 0});
  chooser->searchFriends("bei");
  // After the search, row (0, 0) shows 北海 through the same cell object, now with new text.
  EXPECT_EQ(table.cellForRowAtIndexPath({0, 0}), first) << "the cell is reused";
  EXPECT_EQ(first->textLabel()->text(), "北海");
}

struct SearchCase {
  const char* what;
  std::string text;
  Names sections;
  std::vector<std::string> initials;
};

// Pinyin matches as a substring regardless of case; names match as typed. Sections and initials
// are kept only where something matched. For "g", 北京, 长沙 and 重庆 match by pinyin, and Hong Kong
// matches by both name and pinyin yet appears once.
TEST_F(ChooseCityTest, SearchFiltersTheWholeCatalogueByNameOrPinyin) {
  const SearchCase cases[] = {
      {"pinyin ignores case", "bei", {{"北海"}, {"北京"}}, {"B", "b"}},
      {"the same letters in capitals", "BEI", {{"北海"}, {"北京"}}, {"B", "b"}},
      {"the name respects case", "kong", {}, {}},
      {"a name found as typed", "Kong", {{"Hong Kong"}}, {"x"}},
      {"a text in the middle", "jing", {{"北京"}}, {"b"}},
      {"hits keep the load's order, sections without hits are left out",
       "an",
       {{"鞍山"}, {"长沙"}, {"<absent>", "西安", "Hong Kong"}},
       {"a", "c", "x"}},
      {"a city found by name and by pinyin is listed once",
       "g",
       {{"北京"}, {"长沙", "重庆"}, {"Hong Kong"}},
       {"b", "c", "x"}},
      {"no hit: no sections, no index", "zzz", {}, {}},
      {"blanks are kept", " ", {{"Hong Kong"}}, {"x"}},
      {"a trailing blank takes part", "bei ", {}, {}},
      {"a city without pinyin only by name", "空", {{"空"}}, {""}},
      {"a city without name only by pinyin", "xian", {{"<absent>", "西安", "Hong Kong"}}, {"x"}},
  };
  auto chooser = open();
  window->layoutIfNeeded();
  auto& table = *chooser->myTabeleView();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    typeAndSearch(*chooser, c.text);
    EXPECT_EQ(namesOf(chooser->dataSource()), c.sections);
    EXPECT_EQ(chooser->arrayOfCharacters(), c.initials);
    EXPECT_EQ(table.numberOfSections(), static_cast<long>(c.sections.size()));
    EXPECT_EQ(table.sectionIndexTitles(), c.initials);
    for (std::size_t i = 0; i < c.initials.size(); ++i) {
      EXPECT_EQ(table.headerTitleForSection(static_cast<long>(i)), c.initials[i]);
    }
  }
  typeAndSearch(*chooser, "zzz");
  // With no sections, the header lookup still answers, with the empty text.
  EXPECT_EQ(chooser->tableViewTitleForHeaderInSection(table, 0), "")
      << "no initials: every header is the empty text";
}

TEST_F(ChooseCityTest, EmptyingTheFieldRestoresTheLoadExactly) {
  auto chooser = open();
  const auto loaded = chooser->dataSource();
  const auto loadedInitials = chooser->arrayOfCharacters();
  // The unary plus turns each captureless lambda into a function pointer, so the list has one
  // element type; both ways of emptying the field are tried.
  for (auto empty : {+[](UISearchBar& bar) { bar.clearText(); },
                     +[](UISearchBar& bar) { bar.deleteBackward(); }}) {
    typeAndSearch(*chooser, "a");
    ASSERT_NE(chooser->dataSource(), loaded);
    empty(*chooser->searchBar());
    platform::MainQueue::main().runPending();
    // Equality of the data source means the same record pointers in the same sections, not just
    // equal names.
    EXPECT_EQ(chooser->dataSource(), loaded) << "the same records in the same sections";
    EXPECT_EQ(chooser->arrayOfCharacters(), loadedInitials);
    EXPECT_EQ(chooser->myTabeleView()->numberOfSections(), 6);
  }
  typeAndSearch(*chooser, "a");
  // Calling the search with "" directly also restores the loaded lists, and tempDataArray holds
  // those lists.
  chooser->searchFriends("");
  EXPECT_EQ(chooser->dataSource(), loaded);
  EXPECT_EQ(chooser->arrayOfCharacters(), loadedInitials);
  EXPECT_EQ(chooser->tempDataArray(), loaded);
}

TEST_F(ChooseCityTest, EveryChangeIsOneSearchRunInOrderAndTheLastTextDecides) {
  auto chooser = open();
  chooser->searchBar()->typeText("xia");
  chooser->searchBar()->deleteBackward();
  EXPECT_EQ(namesOf(chooser->dataSource()).size(), 6u) << "nothing is searched at once";
  // Three typed letters and one delete post four searches; running them in order leaves "xi"
  // deciding the result.
  EXPECT_EQ(platform::MainQueue::main().runPending(), 4u);
  EXPECT_EQ(chooser->searchBar()->text(), "xi");
  EXPECT_EQ(namesOf(chooser->dataSource()), (Names{{"<absent>", "西安", "Hong Kong"}}));
}

TEST_F(ChooseCityTest, EverySearchStartsFromTheLoadedListsNotTheLastHits) {
  auto chooser = open();
  typeAndSearch(*chooser, "b");
  const auto fresh = namesOf(chooser->dataSource());
  chooser->searchBar()->clearText();
  platform::MainQueue::main().runPending();
  chooser->searchBar()->typeText("bei");
  platform::MainQueue::main().runPending();
  ASSERT_EQ(namesOf(chooser->dataSource()), (Names{{"北海"}, {"北京"}}));
  chooser->searchBar()->deleteBackward();
  chooser->searchBar()->deleteBackward();
  platform::MainQueue::main().runPending();
  EXPECT_EQ(chooser->searchBar()->text(), "b");
  // Going back to "b" gives the same sections as the first "b" search, because each search filters
  // the full loaded lists.
  EXPECT_EQ(namesOf(chooser->dataSource()), fresh);
  bool baotouBack = false;
  for (const auto& section : namesOf(chooser->dataSource())) {
    for (const auto& name : section)
      baotouBack = baotouBack || name == "包头";
  }
  EXPECT_TRUE(baotouBack) << "a city the longer text left out comes back";
}

TEST_F(ChooseCityTest, TheSearchKeyOnlyTakesTheKeyboardAway) {
  auto chooser = open();
  typeAndSearch(*chooser, "bei");
  ASSERT_TRUE(chooser->searchBar()->isFirstResponder());
  chooser->searchBar()->pressReturnKey();
  EXPECT_FALSE(chooser->searchBar()->isFirstResponder());
  // The return key only resigns the bar; it posts nothing, and the earlier hits stay.
  EXPECT_EQ(platform::MainQueue::main().runPending(), 0u);
  EXPECT_EQ(namesOf(chooser->dataSource()), (Names{{"北海"}, {"北京"}}));
}

TEST_F(ChooseCityTest, ARowTapHandsTheShownRecordToTheCallbackThenPopsAnimated) {
  auto chooser = open();
  window->layoutIfNeeded();
  typeAndSearch(*chooser, "an");
  // tempDataArray keeps the full lists, so [5][1] is 西安; it is also row (2, 1) among the "an"
  // hits.
  const auto expected = chooser->tempDataArray()[5][1];  // 西安
  std::weak_ptr<ChooseCityViewController> weak = chooser;
  // Dropping the test's pointer leaves the navigation stack holding the chooser; weak.lock keeps
  // it alive only for the tap.
  chooser.reset();
  window->layoutIfNeeded();

  // The person taps the second row of the third section shown.
  auto table = weak.lock()->myTabeleView();
  // A null target view converts the row's rectangle to window coordinates for the tap.
  const CGRect row = table->convertRectToView(table->rectForRowAtIndexPath({2, 1}), nullptr);
  ASSERT_TRUE(window->tapAtPoint(CGPoint{CGRectGetMidX(row), CGRectGetMidY(row)}));
  table.reset();

  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], expected) << "the very record of the lists";
  // The flag was set inside the callback, so the chooser was still top when it ran; the pop
  // follows, animated.
  EXPECT_TRUE(stillOnTopWhenCalled) << "the callback runs before the pop";
  EXPECT_EQ(nav->topViewController(), home);
  EXPECT_TRUE(nav->transitions().back().animated);
}

TEST_F(ChooseCityTest, TheTappedRecordOutlivesACallbackThatChangesTheShownLists) {
  auto chooser = open();
  std::optional<std::string> name;
  chooser->setSelectCity([&](const std::shared_ptr<const ChooseCityModel>& city) {
    // The callback empties the shown lists; the record stays valid because the callback holds its
    // own pointer to it.
    chooser->searchFriends("zzz");
    name = city->name();
  });
  chooser->myTabeleView()->tapRowAtIndexPath({1, 0});  // 北海, alone in its section
  EXPECT_EQ(name, "北海");
}

TEST_F(ChooseCityTest, ARowTapWithoutCallbackStillCloses) {
  auto chooser = std::make_shared<ChooseCityViewController>();
  nav->pushViewControllerAnimated(chooser, true);
  // With no callback set, a tap still pops back to home.
  chooser->myTabeleView()->tapRowAtIndexPath({1, 0});
  EXPECT_EQ(nav->topViewController(), home);
}

TEST_F(ChooseCityTest, TheBackButtonCallsNothing) {
  std::weak_ptr<ChooseCityViewController> weak = open();
  nav->tapBackButton();
  EXPECT_TRUE(chosen.empty());
  // Going back chooses nothing, yet the chooser lives on while its location request waits.
  EXPECT_FALSE(weak.expired()) << "the pending location callback still holds it";
}

TEST_F(ChooseCityTest, TheLocatedCityFillsTheLine) {
  struct Case {
    const char* what;
    std::optional<std::string> held, found, shown;
  };
  const Case cases[] = {
      {"a place found", "上海", "北京", "北京"},
      {"no place, none held before", std::nullopt, std::nullopt, std::nullopt},
      {"no place, one held before", "上海", std::nullopt, "上海"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto defaults = NSUserDefaults::standardUserDefaults();
    if (c.held) {
      defaults->setObjectForKey(NSUserDefaults::Object(*c.held), "CCLastCity");
    } else {
      defaults->removeObjectForKey("CCLastCity");
    }
    // Resets the shared location state so each case starts without an earlier request or result.
    CCLocationManager::resetShareLocationForTesting();
    auto chooser = open();
    EXPECT_EQ(chooser->localCityLabel()->text(), std::nullopt);
    // A line the answer left alone would keep this text.
    chooser->localCityLabel()->setText("旧城");
    answerLocation(c.found);
    EXPECT_EQ(chooser->localCityLabel()->text(), c.shown);
    nav->popViewControllerAnimated(false);
  }
}

TEST_F(ChooseCityTest, AChooserPoppedBeforeTheAnswerIsWrittenAndThenReleased) {
  std::weak_ptr<ChooseCityViewController> weak = open();
  std::weak_ptr<UILabel> line = weak.lock()->localCityLabel();
  nav->tapBackButton();
  ASSERT_FALSE(weak.expired());
  ASSERT_GE(location.source().deliverFix(39.908823, 116.397470), 1u);
  // Watch the label from outside: it goes with its chooser.
  auto keepLine = line.lock();
  // The answer still writes the popped chooser's label; once the callback has run, nothing holds
  // the chooser.
  ASSERT_TRUE(location.geocoder().answerPlace("东城区", "北京"));
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(keepLine->text(), "北京");
}

TEST_F(ChooseCityTest, ASecondChoosersRequestReleasesTheFirstUnanswered) {
  std::weak_ptr<ChooseCityViewController> first = open();
  nav->tapBackButton();
  ASSERT_FALSE(first.expired());
  auto second = open();
  // The second chooser's request replaces the first chooser's unanswered one, and that releases
  // the first chooser.
  EXPECT_TRUE(first.expired());
  answerLocation("拉萨");
  EXPECT_EQ(second->localCityLabel()->text(), "拉萨");
}

TEST_F(ChooseCityTest, APendingSearchKeepsAPoppedChooserUntilItHasRun) {
  std::weak_ptr<ChooseCityViewController> weak = open();
  weak.lock()->searchBar()->typeText("b");
  nav->tapBackButton();
  CCLocationManager::resetShareLocationForTesting();  // drops the location callback
  ASSERT_FALSE(weak.expired());
  // With the location callback dropped, only the posted search holds the chooser; running that one
  // task releases it.
  EXPECT_EQ(platform::MainQueue::main().runPending(), 1u);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
