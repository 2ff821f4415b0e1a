#pragma once

#include <string>
#include <string_view>

#include "city/CityLists.h"

// The chooser's search over the unfiltered lists: a city is a hit when its
// name contains the text as typed, or its pinyin contains it regardless of
// case. Hits keep the load's order; sections without hits are left out.
class CitySearch {
 public:
  struct Result {
    CityLists::Sections sections;
    // Distinct, ascending by CityLists::compare, one per section.
    CityLists::Initials initials;
  };

  static Result search(const CityLists::Sections& sections, const std::string& text);

  // Case-sensitive; an absent or empty field, or an empty text, contains nothing.
  static bool contains(const std::optional<std::string>& field, std::string_view text);
  // As above, after folding the case of both (Latin, Greek, Cyrillic and the
  // full-width Latin letters).
  static bool containsIgnoringCase(const std::optional<std::string>& field,
                                   std::string_view foldedText);
  static std::string foldCase(std::string_view text);
};
