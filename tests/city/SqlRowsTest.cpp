/*
 * Tests SqlRows, a list of rows whose cells pair a column with text. A copy or a move of a list
 * stays readable after the source list is destroyed, and a cell taken through an iterator outlives
 * its row view. Each column name maps to one shared id. Setting a column's cell again replaces the
 * earlier text, and the row then lists that column last.
 */
#include "city/SqlRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a string such as "{a=1;b=北京;}{a=2;}" from the cells, in each row's own order, so one
// string comparison checks every text and its position.
std::string describe(const SqlRows& rows) {
  std::string out;
  for (const auto row : rows) {
    out += "{";
    for (const auto& [column, text] : row) {
      out += std::string(column) + "=" + std::string(text) + ";";
    }
    out += "}";
  }
  return out;
}

}  // namespace

TEST(SqlRowsTest, RowsAreViewsThatFollowTheirList) {
  // The list lives on the heap so that reset() can really destroy it. The loop then shows that the
  // copy and the moved-to list both stand on their own.
  auto original = std::make_unique<SqlRows>(SqlRows{{{"a", "1"}, {"b", "北京"}}, {{"a", "2"}}});
  const SqlRows copy = *original;
  const SqlRows moved = std::move(*original);
  original.reset();
  for (const SqlRows* rows : {&copy, &moved}) {
    EXPECT_EQ(describe(*rows), "{a=1;b=北京;}{a=2;}");
    EXPECT_EQ((*rows)[0].find("b"), "北京");
    EXPECT_EQ((*rows)[1].find("b"), std::nullopt);
  }
  // An entry read through an iterator outlives the row view it came from.
  const auto entry = *moved[0].begin();
  EXPECT_EQ(entry.column, "a");
  EXPECT_EQ(entry.text, "1");
}

TEST(SqlRowsTest, ALaterCellOfAColumnReplacesTheEarlierAndIdsAreShared) {
  SqlRows rows;
  const auto x = rows.addColumn("x");
  const auto again = rows.addColumn("x");
  const auto y = rows.addColumn("y");
  ASSERT_TRUE(x && again && y);
  EXPECT_EQ(*x, *again);
  EXPECT_NE(*x, *y);
  rows.startRow();
  EXPECT_TRUE(rows.appendCell(*x, "first"));
  EXPECT_TRUE(rows.setCell(*y, "other"));
  EXPECT_TRUE(rows.setCell(*x, "later"));
  // After the second setCell, x holds only "later" and comes after y. That is why a row still
  // holding "first" no longer compares equal.
  EXPECT_EQ(rows, (SqlRows{{{"y", "other"}, {"x", "later"}}}));
  EXPECT_EQ(rows.columnId("y"), y);
  EXPECT_EQ(rows.columnId("z"), std::nullopt);
  EXPECT_EQ(rows[0].find(*x), "later");
  EXPECT_FALSE(rows == (SqlRows{{{"y", "other"}, {"x", "first"}}}));
  EXPECT_FALSE(rows == (SqlRows{{{"y", "other"}}}));
}
