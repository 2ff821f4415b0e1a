#include "city/CitySearch.h"

#include <algorithm>

#include "platform/foundation/Utf8.h"

namespace {

// Both valid UTF-8, so a match found byte by byte starts and ends on whole
// characters.
bool holds(std::string_view field, std::string_view text) {
  return !text.empty() && field.find(text) != std::string_view::npos;
}

// One city of a search, with the text already checked and folded. A name
// that is not valid UTF-8 (no load makes one) is checked only when it would
// match, to keep the scan as tight as a plain substring scan.
inline bool isHit(const ChooseCityModel& city, const std::string& text,
                  const std::string& foldedText) {
  const auto& name = city.name();
  if (name && name->find(text) != std::string::npos && platform::isValidUtf8(*name)) {
    return true;
  }
  const auto& folded = city.foldedPinyin();
  return folded && folded->find(foldedText) != std::string::npos;
}

}  // namespace

bool CitySearch::contains(const std::optional<std::string>& field, std::string_view text) {
  return field && platform::isValidUtf8(text) && holds(*field, text) &&
         platform::isValidUtf8(*field);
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
  if (!folded || text.empty()) {
    return result;  // not UTF-8, or empty: no city holds it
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
      if (isHit(*city, text, *folded)) {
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
