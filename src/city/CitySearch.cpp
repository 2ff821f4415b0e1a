#include "city/CitySearch.h"

#include <algorithm>

#include "platform/uikit/TextEditing.h"

namespace {

// The lower-case partner of a capital letter, for the scripts a pinyin or a
// transcription may hold; every other character stays as it is.
char32_t foldCodePoint(char32_t c) {
  if (c < 0x80) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
  }
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
      (c >= 0x410 && c <= 0x42F)) {
    return c + 32;
  }
  if (c >= 0x400 && c <= 0x40F) {
    return c + 80;
  }
  // Latin Extended-A pairs capitals on even code points, except where the
  // block's rhythm shifts (Ĺ-Ň, Ź-Ž) onto odd ones.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    return c | 1;
  }
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
    return (c & 1) != 0 ? c + 1 : c;
  }
  // The pinyin vowels with caron and the ü series: Ǎ..Ǜ on odd code points.
  if (c >= 0x1CD && c <= 0x1DC) {
    return (c & 1) != 0 ? c + 1 : c;
  }
  if (c >= 0xFF21 && c <= 0xFF3A) {
    return c + 32;
  }
  return c;
}

// One pass without early exit: the fields are short, and the loop stays tight.
bool isAscii(std::string_view text) {
  unsigned char high = 0;
  for (char c : text) {
    high |= static_cast<unsigned char>(c);
  }
  return high < 0x80;
}

bool hasAsciiCapital(std::string_view text) {
  bool found = false;
  for (char c : text) {
    found |= static_cast<unsigned char>(c - 'A') < 26;
  }
  return found;
}

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

inline bool fieldContains(const std::optional<std::string>& field, std::string_view text) {
  return field && !text.empty() && field->find(text.data(), 0, text.size()) != std::string::npos;
}

inline bool fieldContainsIgnoringCase(const std::optional<std::string>& field,
                                      std::string_view foldedText, bool asciiText) {
  if (!field || foldedText.empty()) {
    return false;
  }
  const std::string_view haystack = *field;
  if (!asciiText) {
    // An ASCII field folds to ASCII and cannot hold such a text.
    return !isAscii(haystack) &&
           CitySearch::foldCase(haystack).find(foldedText) != std::string::npos;
  }
  // An ASCII text can only match ASCII characters, which folding leaves in
  // place; so the field's bytes are compared as they stand. Pinyin is lower
  // case as a rule: a plain search settles most fields.
  if (haystack.find(foldedText) != std::string_view::npos) {
    return true;
  }
  if (!hasAsciiCapital(haystack)) {
    return false;
  }
  const std::size_t length = foldedText.size();
  for (std::size_t i = 0; i + length <= haystack.size(); ++i) {
    std::size_t k = 0;
    while (k < length && lowerAscii(haystack[i + k]) == foldedText[k]) {
      ++k;
    }
    if (k == length) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string CitySearch::foldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
      continue;
    }
    // Rare: a non-ASCII text folds character by character.
    for (char32_t c : platform::decodeUtf8(text.substr(i))) {
      platform::appendUtf8(out, foldCodePoint(c));
    }
    break;
  }
  return out;
}

bool CitySearch::contains(const std::optional<std::string>& field, std::string_view text) {
  return fieldContains(field, text);
}

bool CitySearch::containsIgnoringCase(const std::optional<std::string>& field,
                                      std::string_view foldedText) {
  return fieldContainsIgnoringCase(field, foldedText, isAscii(foldedText));
}

CitySearch::Result CitySearch::search(const CityLists::Sections& sections,
                                      const std::string& text) {
  Result result;
  const std::string folded = foldCase(text);
  const bool asciiText = isAscii(folded);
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
        __builtin_prefetch(&ahead->pinyin());
      }
      const auto& city = section[i];
      if (fieldContains(city->name(), text) ||
          fieldContainsIgnoringCase(city->pinyin(), folded, asciiText)) {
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
