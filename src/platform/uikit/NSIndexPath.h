#pragma once

#include <compare>

// A row of a table: section and row, both counted from 0.
struct NSIndexPath {
  long section = 0;
  long row = 0;

  static NSIndexPath indexPathForRowInSection(long row, long section) {
    return NSIndexPath{section, row};
  }
  auto operator<=>(const NSIndexPath&) const = default;
};
