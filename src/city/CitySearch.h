#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "city/CityLists.h"

// The chooser's search over the unfiltered lists: a city is a hit when its
// name contains the text as typed, or its pinyin contains it regardless of
// case (full Unicode case folding). Hits keep the load's order; sections
// without hits are left out. Text that is not valid UTF-8 matches nothing.
class CitySearch {
 public:
  struct Result {
    CityLists::Sections sections;
    // Distinct, ascending by CityLists::compare, one per section.
    CityLists::Initials initials;
  };

  static Result search(const CityLists::Sections& sections, const std::string& text);

  // Case-sensitive. An absent or empty field, an empty text, or either not
  // valid UTF-8, contains nothing.
  static bool contains(const std::optional<std::string>& field, std::string_view text);
  // As above, after full Unicode case folding of both.
  static bool containsIgnoringCase(const std::optional<std::string>& field, std::string_view text);
};
