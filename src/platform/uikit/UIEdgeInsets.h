#pragma once

#include "platform/uikit/CGGeometry.h"

// Distances inwards from each edge of a rectangle, in points.
struct UIEdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  bool operator==(const UIEdgeInsets&) const = default;
};

inline UIEdgeInsets UIEdgeInsetsMake(double top, double left, double bottom, double right) {
  return UIEdgeInsets{top, left, bottom, right};
}

// The rectangle shrunk by the insets; never narrower or lower than nothing.
inline CGRect UIEdgeInsetsInsetRect(const CGRect& rect, const UIEdgeInsets& insets) {
  const double width = rect.size.width - insets.left - insets.right;
  const double height = rect.size.height - insets.top - insets.bottom;
  return CGRect{{rect.origin.x + insets.left, rect.origin.y + insets.top},
                {width > 0 ? width : 0, height > 0 ? height : 0}};
}
