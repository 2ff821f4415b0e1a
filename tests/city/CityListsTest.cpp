/*
 * Tests how CityLists reads the city table from the package's database into sections keyed by
 * pinyin initial, plus its static initialOf and compare helpers. The fixture serves a fresh
 * temporary folder as the main bundle, so each test writes its own vorlund_cities.db there and
 * loads it with initlizeDataSource. Table-driven cases pair the rows written with the initials and
 * section names expected, and every load also goes through expectLoadInvariants.
 */
#include "city/CityLists.h"

#include <gtest/gtest.h>

#include <fstream>

#include "CityFixtures.h"
#include "ScopedMainBundle.h"
#include "TempDir.h"

using cityfixtures::CityRow;
using cityfixtures::expectLoadInvariants;
using cityfixtures::runSql;
using cityfixtures::writeCityTable;

namespace {

// Serves the test's folder as the application package.
class CityListsTest : public ::testing::Test {
 protected:
  std::filesystem::path dataBase() const { return dir / "vorlund_cities.db"; }

  CityLists load() const {
    CityLists lists;
    lists.initlizeDataSource();
    return lists;
  }

  TempDir dir;
  // Declared after dir, so the folder exists when it is served; members are destroyed in reverse
  // order, so the bundle is put back before the folder goes.
  platform::ScopedMainBundle bundle{{dir.path()}};
};

struct SortCase {
  const char* what;
  std::vector<CityRow> rows;  // each named after itself
  std::vector<std::string> initials;
  std::vector<std::vector<std::string>> sectionNames;
};

std::vector<std::vector<std::string>> namesOf(const CityLists::Sections& sections) {
  std::vector<std::vector<std::string>> names;
  for (const auto& section : sections) {
    auto& sectionNames = names.emplace_back();
    for (const auto& city : section) {
      // A null name shows as <absent>, so sections still compare by length and order.
      sectionNames.push_back(city->name().value_or("<absent>"));
    }
  }
  return names;
}

}  // namespace

TEST_F(CityListsTest, SortsAndGroupsByPinyinInitial) {
  // Worked example from the first case: aba < anshan < baotou < beijing gives sections a: 阿坝, 鞍山
  // and b: 包头, 北京, whatever the table order. In the last case z (U+007A) sorts before Ā (U+0100),
  // ǎ (U+01CE) and 𠀀 (U+20000).
  const std::vector<SortCase> cases = {
      {"sections by first letter",
       {{"北京", "beijing"}, {"阿坝", "aba"}, {"包头", "baotou"}, {"鞍山", "anshan"}},
       {"a", "b"},
       {{"阿坝", "鞍山"}, {"包头", "北京"}}},
      {"upper case before lower case, no folding",
       {{"b1", "baotou"}, {"B1", "Beijing"}},
       {"B", "b"},
       {{"B1"}, {"b1"}}},
      {"one row", {{"x", "xian"}}, {"x"}, {{"x"}}},
      {"keys alike in their first eight letters",
       {{"kou", "zhangjiakou"},
        {"jie", "zhangjiajie"},
        {"gang", "zhangjiagang"},
        {"short", "zhangjia"}},
       {"z"},
       {{"short", "gang", "jie", "kou"}}},
      {"absent and empty pinyin share the empty initial, first",
       {{"aba", "aba"}, {"empty", ""}, {"absent", std::nullopt}},
       {"", "a"},
       {{"empty", "absent"}, {"aba"}}},
      {"equal pinyin keep their table order",
       {{"xian1", "xian"}, {"xiamen", "xiamen"}, {"xian2", "xian"}},
       {"x"},
       {{"xiamen", "xian1", "xian2"}}},
      {"an initial is a whole character, ordered by code point",
       {{"a4", "𠀀a"}, {"a2", "ǎba"}, {"z", "zoo"}, {"a1", "Ābc"}, {"a3", "ǎa"}},
       {"z", "Ā", "ǎ", "𠀀"},
       {{"z"}, {"a1"}, {"a3", "a2"}, {"a4"}}},
  };
  for (const auto& testCase : cases) {
    // Each case needs a file of its own, since writeCityTable fails on an existing city table.
    std::filesystem::remove(dataBase());
    writeCityTable(dataBase(), testCase.rows);
    const CityLists lists = load();
    EXPECT_EQ(lists.arrayOfCharacters, testCase.initials) << testCase.what;
    EXPECT_EQ(namesOf(lists.dataSource), testCase.sectionNames) << testCase.what;
    expectLoadInvariants(lists, testCase.rows.size());
  }
}

TEST_F(CityListsTest, ManyEqualPinyinKeepTheirTableOrder) {
  // Enough rows that a sort which is not stable would reorder them.
  std::vector<CityRow> rows;
  std::vector<std::string> expected;
  // For i from 0 to 59, every third row (i % 3 == 0, 20 rows) gets yan and the other 40 get xian.
  // Section x must then list those 40 in table order: n101, n102, n104, n105 and so on.
  for (int i = 0; i < 60; ++i) {
    // Appended rather than "n" + ...: GCC 12 at -O3 warns falsely (-Wrestrict)
    // about a literal put before a temporary string.
    std::string name = "n";
    name += std::to_string(100 + i);
    rows.push_back({name, i % 3 == 0 ? "yan" : "xian"});
    if (i % 3 != 0) {
      expected.push_back(name);
    }
  }
  writeCityTable(dataBase(), rows);
  const CityLists lists = load();
  // The braced list is parenthesized so its comma does not split the macro arguments.
  ASSERT_EQ(lists.arrayOfCharacters, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(namesOf(lists.dataSource)[0], expected);
  expectLoadInvariants(lists, rows.size());
}

TEST_F(CityListsTest, NothingToReadLeavesEveryListEmpty) {
  // Each case leaves the loader with nothing it can read: no file, no rows, the wrong table, or
  // bytes that are not a database.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"no database file", [] {}},
      {"empty table", [&] { writeCityTable(dataBase(), {}); }},
      {"no table city", [&] { runSql(dataBase(), "CREATE TABLE county (name, pinyin)"); }},
      {"not a database", [&] { std::ofstream(dataBase()) << std::string(4096, 'x'); }},
  };
  for (const auto& [what, prepare] : cases) {
    std::filesystem::remove(dataBase());
    prepare();
    CityLists lists;
    // The lists are filled with stale values first, so the test shows that a failed load clears
    // them rather than leaving them.
    lists.dataSource = {{std::make_shared<ChooseCityModel>()}};
    lists.arrayOfCharacters = {"stale"};
    lists.initlizeDataSource();
    EXPECT_TRUE(lists.dataSource.empty()) << what;
    EXPECT_TRUE(lists.arrayOfCharacters.empty()) << what;
    EXPECT_TRUE(lists.tempDataArray.empty()) << what;
    EXPECT_TRUE(lists.tempArrayOfCharacters.empty()) << what;
  }
}

TEST_F(CityListsTest, FieldsComeFromTheirColumnsAbsentWhenNullOrMissing) {
  // The table has no longitude column. Sorted by pinyin, the rows become a, b, lasa, giving three
  // one-city sections in that order.
  runSql(dataBase(),
         "CREATE TABLE city (name, zangwen, pinyin, zangpy, latitude);"
         "INSERT INTO city VALUES (NULL, '', 'a', 'zp', 1.5);"
         "INSERT INTO city VALUES ('拉萨', 'ལྷ་ས', 'lasa', NULL, 29.65);"
         "INSERT INTO city VALUES (CAST(x'ff' AS TEXT), NULL, 'b', NULL, NULL)");
  CityLists lists = load();
  expectLoadInvariants(lists, 3);
  ASSERT_EQ(lists.dataSource.size(), 3u);
  const auto& nullName = *lists.dataSource[0][0];
  EXPECT_EQ(nullName.name(), std::nullopt);
  // Empty text stays present, distinct from NULL.
  EXPECT_EQ(nullName.zangwen(), "");
  EXPECT_EQ(nullName.pinyin(), "a");
  EXPECT_EQ(nullName.zangpy(), "zp");
  const auto& notUtf8 = *lists.dataSource[1][0];
  // A name that is not UTF-8 comes back absent, just as NULL does.
  EXPECT_EQ(notUtf8.name(), std::nullopt);
  EXPECT_EQ(notUtf8.pinyin(), "b");
  const auto& lasa = *lists.dataSource[2][0];
  EXPECT_EQ(lasa.name(), "拉萨");
  EXPECT_EQ(lasa.zangwen(), "ལྷ་ས");
  EXPECT_EQ(lasa.zangpy(), std::nullopt);

  // Columns match by exact name; missing ones leave their fields absent.
  std::filesystem::remove(dataBase());
  // NAME in upper case does not match the field name, so the name stays absent.
  runSql(dataBase(), "CREATE TABLE city (NAME, pinyin); INSERT INTO city VALUES ('x', 'x')");
  lists = load();
  ASSERT_EQ(lists.dataSource.size(), 1u);
  EXPECT_EQ(lists.dataSource[0][0]->pinyin(), "x");
  EXPECT_EQ(lists.dataSource[0][0]->name(), std::nullopt);
  EXPECT_EQ(lists.dataSource[0][0]->zangwen(), std::nullopt);
  EXPECT_EQ(lists.dataSource[0][0]->zangpy(), std::nullopt);
}

TEST_F(CityListsTest, CopiesShareTheRecords) {
  writeCityTable(dataBase(), {{"阿坝", "aba"}, {"包头", "baotou"}});
  CityLists lists = load();
  ASSERT_EQ(lists.tempDataArray.size(), 2u);
  // Equal shared pointers mean the copy holds the same records, not duplicates of them.
  EXPECT_EQ(lists.tempDataArray[0][0], lists.dataSource[0][0]);
  EXPECT_EQ(lists.tempDataArray[1][0], lists.dataSource[1][0]);
}

TEST(CityListsInitialTest, InitialIsTheFirstWholeCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"a", "a"},
      {"Beijing", "B"},
      {" x", " "},
      {"ǎba", "ǎ"},
      {"北京", "北"},
      {"𠀀a", "𠀀"},
      {"\xe5\x8c", "\xe5\x8c"},  // cut short: what there is
      {"\x80"
       "a",
       "\x80"},  // stray continuation byte: one byte
  };
  // Each case is checked on the bare string and on a record holding it as pinyin, so both
  // overloads must agree.
  for (const auto& [text, initial] : cases) {
    EXPECT_EQ(CityLists::initialOf(text), initial) << text;
    ChooseCityModel city;
    city.setPinyin(text);
    EXPECT_EQ(CityLists::initialOf(city), initial) << text;
  }
  // A record without pinyin gives the empty initial.
  EXPECT_EQ(CityLists::initialOf(ChooseCityModel{}), "");
}

TEST(CityListsInitialTest, CompareIsByCodePointWithoutFolding) {
  // The expected order is by code point: B (0x42) before a (0x61), ǎ (U+01CE) before 北 (U+5317)
  // before 𠀀 (U+20000). A prefix sorts first, and the empty string lowest.
  EXPECT_LT(CityLists::compare("B", "a"), 0);
  EXPECT_LT(CityLists::compare("a", "ab"), 0);
  EXPECT_LT(CityLists::compare("z", "Ā"), 0);
  EXPECT_LT(CityLists::compare("ǎ", "北"), 0);
  EXPECT_LT(CityLists::compare("北", "𠀀"), 0);
  EXPECT_EQ(CityLists::compare("xian", "xian"), 0);
  EXPECT_GT(CityLists::compare("b", ""), 0);
}
