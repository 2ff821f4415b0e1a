#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "city/ChooseCityModel.h"
#include "city/SqlRows.h"

// The city chooser's four lists and the load that fills them from the city
// database of the application package.
//
// After initlizeDataSource(): dataSource holds the cities sorted by pinyin
// (absent counting as empty, equal pinyin in table order) in sections by
// initial; arrayOfCharacters holds one initial per section, distinct and
// ascending by compare(); the temp lists are copies of both. A missing or
// unreadable database, a missing table and an empty table leave all four empty.
// The records are shared by the lists and never change after the load; they
// are handed out as such.
class CityLists {
 public:
  using City = std::shared_ptr<const ChooseCityModel>;
  using Section = std::vector<City>;
  using Sections = std::vector<Section>;
  using Initials = std::vector<std::string>;

  Sections dataSource;
  Initials arrayOfCharacters;
  Sections tempDataArray;
  Initials tempArrayOfCharacters;

  // Reads table "city" of the bundle resource "vorlund_cities.db" and
  // replaces all four lists.
  void initlizeDataSource();
  // The load's work after the query: replaces all four lists with the cities
  // of `rows` (columns "name", "zangwen", "pinyin" and "zangpy").
  void fill(const SqlRows& rows);

  // The first character (one whole UTF-8 sequence) of the pinyin, unchanged;
  // "" for an absent or empty pinyin.
  static std::string initialOf(const ChooseCityModel& city);
  static std::string_view initialOf(std::string_view text);

  // Orders texts by character code, no locale and no case folding; a text that
  // begins a longer one comes first. Negative, zero or positive.
  static int compare(std::string_view a, std::string_view b);
};
