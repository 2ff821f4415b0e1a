#include "platform/uikit/TextLayout.h"

#include <utility>

#include "platform/uikit/TextEditing.h"

namespace platform {
namespace {

// Measured widths are sums of fractions; a text measured exactly as wide as
// the line must still fit it.
constexpr double kSlack = 1e-6;
constexpr std::string_view kEllipsis = "…";

// The characters of a text: where each starts and its code point.
struct Characters {
  std::string_view text;
  std::vector<std::size_t> starts;  // one per character, then the text's end
  std::vector<char32_t> points;

  explicit Characters(std::string_view utf8) : text(utf8) {
    std::size_t offset = 0;
    for (const std::string& character : utf8Characters(utf8)) {
      starts.push_back(offset);
      const auto decoded = decodeUtf8(character);
      points.push_back(decoded.empty() ? U'\uFFFD' : decoded.front());
      offset += character.size();
    }
    starts.push_back(offset);
  }
  std::size_t size() const { return points.size(); }
  std::string_view slice(std::size_t from, std::size_t to) const {
    return text.substr(starts[from], starts[to] - starts[from]);
  }
};

bool isBlank(char32_t c) {
  return c == U' ' || c == U'\t';
}

std::string_view trimTrailingBlanks(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  return s;
}

bool fits(std::string_view text, const UIFont& font, double width) {
  return font.widthOfText(text) <= width + kSlack;
}

// The most characters from `from` (up to `to`) that fit on one line.
std::size_t longestFitting(const Characters& c, std::size_t from, std::size_t to,
                           const UIFont& font, double width) {
  std::size_t lo = from;
  std::size_t hi = to;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo + 1) / 2;
    if (fits(c.slice(from, mid), font, width)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

// Whether a line may end before character `i`.
bool mayBreakBefore(const Characters& c, std::size_t i) {
  const char32_t before = c.points[i - 1];
  const char32_t after = c.points[i];
  return (isBlank(before) && !isBlank(after)) || isWideCharacter(before) || isWideCharacter(after);
}

// One line of the paragraph [start, end): where it ends and where the next
// line starts (blanks at a break belong to neither).
std::pair<std::size_t, std::size_t> breakLine(const Characters& c, std::size_t start,
                                              std::size_t end, const UIFont& font, double width) {
  if (start == end) {
    return {end, end};
  }
  std::size_t fit = longestFitting(c, start, end, font, width);
  if (fit == start) {
    fit = start + 1;  // a line holds at least one character
  }
  if (fit == end) {
    return {end, end};
  }
  std::size_t lineEnd = fit;
  if (!isBlank(c.points[fit])) {
    for (std::size_t j = fit; j > start; --j) {
      if (mayBreakBefore(c, j)) {
        lineEnd = j;
        break;
      }
    }
  }
  std::size_t next = lineEnd;
  while (next < end && isBlank(c.points[next])) {
    ++next;
  }
  return {lineEnd, next};
}

// The characters [from, to) cut so that they and "…" fit; `forced` adds the
// ellipsis even when they would fit whole.
std::string ellipsize(const Characters& c, std::size_t from, std::size_t to, const UIFont& font,
                      double width, bool forced) {
  const std::string_view whole = c.slice(from, to);
  if (!forced && fits(whole, font, width)) {
    return std::string(whole);
  }
  const auto withEllipsis = [&](std::size_t k) {
    std::string s(trimTrailingBlanks(c.slice(from, k)));
    s += kEllipsis;
    return s;
  };
  if (!fits(kEllipsis, font, width)) {
    return {};
  }
  std::size_t lo = from;
  std::size_t hi = to;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo + 1) / 2;
    if (fits(withEllipsis(mid), font, width)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return withEllipsis(lo);
}

std::size_t paragraphEnd(const Characters& c, std::size_t start) {
  std::size_t i = start;
  while (i < c.size() && c.points[i] != U'\n') {
    ++i;
  }
  return i;
}

}  // namespace

bool isWideCharacter(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

std::vector<std::string> wrapText(std::string_view text, const UIFont& font, double width,
                                  long maxLines) {
  const Characters c(text);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < c.size()) {
    const std::size_t end = paragraphEnd(c, start);
    if (maxLines > 0 && static_cast<long>(lines.size()) + 1 == maxLines) {
      lines.push_back(ellipsize(c, start, end, font, width, end < c.size()));
      return lines;
    }
    const auto [lineEnd, next] = breakLine(c, start, end, font, width);
    lines.emplace_back(trimTrailingBlanks(c.slice(start, lineEnd)));
    start = next == end && end < c.size() ? end + 1 : next;
  }
  return lines;
}

std::string truncateText(std::string_view text, const UIFont& font, double width) {
  const Characters c(text);
  return ellipsize(c, 0, c.size(), font, width, false);
}

}  // namespace platform
