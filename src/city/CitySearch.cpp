#include "city/CitySearch.h"

#include <algorithm>

#include "platform/foundation/Utf8.h"

namespace {

// Both valid UTF-8, so a match found byte by byte starts and ends on whole
// characters.
bool holds(std::string_view field, std::string_view text) {
  return !text.empty() && field.find(text) != std::string_view::npos;
}

// The name test of a search, with the text already checked. A name that is
// not valid UTF-8 (no load makes one) is checked only when it would match.
bool nameHolds(const std::optional<std::string>& name, std::string_view text) {
  return name && holds(*name, text) && platform::isValidUtf8(*name);
}

bool foldedPinyinHolds(const ChooseCityModel& city, std::string_view foldedText) {
  const auto& folded = city.foldedPinyin();
  return folded && holds(*folded, foldedText);
}

}  // namespace

bool CitySearch::contains(const std::optional<std::string>& field, std::string_view text) {
  return platform::isValidUtf8(text) && nameHolds(field, text);
}

bool CitySearch::containsIgnoringCase(const std::optional<std::string>& field,
                                      std::string_view text) {
  if (!field) {
    return false;
  }
  const auto foldedField = platform::foldCase(*field);
  const auto foldedText = platform::foldCase(text);
  return foldedField && foldedText && holds(*foldedField, *foldedText);
}

CitySearch::Result CitySearch::search(const CityLists::Sections& sections,
                                      const std::string& text) {
  Result result;
  const auto folded = platform::foldCase(text);
  if (!folded) {
    return result;  // not UTF-8: no city holds it
  }
  // The records lie scattered in memory, in sorted order: ask for the ones a
  // few steps ahead early, so that the scan does not wait on each in turn.
  constexpr std::size_t kAhead = 16;
  result.sections.reserve(sections.size());
  for (const auto& section : sections) {
    CityLists::Section hits;
    const std::size_t count = section.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) {
        const ChooseCityModel* ahead = section[i + kAhead].get();
        __builtin_prefetch(&ahead->name());
        __builtin_prefetch(&ahead->foldedPinyin());
      }
      const auto& city = section[i];
      if (nameHolds(city->name(), text) || foldedPinyinHolds(*city, *folded)) {
        if (hits.empty()) {
          // One allocation per section with hits: the rest can hit at most.
          hits.reserve(count - i);
        }
        hits.push_back(city);
      }
    }
    if (!hits.empty()) {
      // Every city of a section has the section's initial.
      result.initials.push_back(CityLists::initialOf(*hits.front()));
      result.sections.push_back(std::move(hits));
    }
  }
  std::sort(
      result.initials.begin(), result.initials.end(),
      [](const std::string& a, const std::string& b) { return CityLists::compare(a, b) < 0; });
  result.initials.erase(std::unique(result.initials.begin(), result.initials.end()),
                        result.initials.end());
  return result;
}
