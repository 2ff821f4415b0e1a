// The chooser's search against a plain oracle: the input is the search text,
// then lines of "name<TAB>pinyin" (any bytes). Every city the oracle finds,
// and only those, comes back, in the load's order, under ascending initials.
#include <set>

#include "FuzzInput.h"
#include "Utf8Oracle.h"
#include "city/CityLists.h"
#include "city/CitySearch.h"

// At most 64 lines are read, and the last keeps the rest of the input. A line without a tab
// becomes a row with only a name cell.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = fuzz::split(fuzz::textOf(data, size), '\n', 64);
  // split always returns at least one part, so lines[0] exists even for empty input.
  const std::string text(lines[0]);
  SqlRows rows;
  const auto name = rows.addColumn("name");
  const auto pinyin = rows.addColumn("pinyin");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto cells = fuzz::split(lines[i], '\t', 2);
    rows.startRow();
    rows.appendCell(*name, cells[0]);
    if (cells.size() > 1) {
      rows.appendCell(*pinyin, cells[1]);
    }
  }
  CityLists lists;
  lists.fill(rows);

  // The oracle walks tempDataArray section by section, so expected lists its hits in the load's
  // order.
  std::vector<const ChooseCityModel*> expected;
  for (const auto& section : lists.tempDataArray) {
    for (const auto& city : section) {
      if (CitySearch::contains(city->name(), text) ||
          CitySearch::containsIgnoringCase(city->pinyin(), text)) {
        expected.push_back(city.get());
      }
    }
  }
  // The search runs over the same lists the oracle walked.
  const auto result = CitySearch::search(lists.tempDataArray, text);
  fuzz::require(result.initials.size() == result.sections.size(), "one initial a section");
  std::vector<const ChooseCityModel*> found;
  for (std::size_t k = 0; k < result.sections.size(); ++k) {
    fuzz::require(!result.sections[k].empty(), "no empty section");
    for (const auto& city : result.sections[k]) {
      // A city with no pinyin is judged as if its pinyin were the empty string.
      fuzz::require(oracle::firstCharacter(city->pinyin().value_or("")) == result.initials[k],
                    "initial of all");
      found.push_back(city.get());
    }
  }
  // The vectors hold pointers, so the search must return the loaded city objects themselves, not
  // equal copies.
  fuzz::require(found == expected, "the oracle's hits, in the load's order");
  const std::set<std::string> distinct(result.initials.begin(), result.initials.end());
  fuzz::require(distinct.size() == result.initials.size(), "initials distinct");
  // Each initial must be strictly below the next by code point.
  for (std::size_t k = 1; k < result.initials.size(); ++k) {
    fuzz::require(oracle::codePointLess(result.initials[k - 1], result.initials[k]),
                  "initials ascend");
  }
  return 0;
}
