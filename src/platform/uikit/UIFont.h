#pragma once

#include <string_view>

// A font as the painter needs it: the system face at a point size, plain or bold.
// Without a real text engine, the layer estimates text sizes from the point size
// alone; the renderer measures with real fonts when it paints.
class UIFont {
 public:
  static UIFont systemFontOfSize(double pointSize) { return UIFont(pointSize, false); }
  static UIFont boldSystemFontOfSize(double pointSize) { return UIFont(pointSize, true); }

  double pointSize() const { return pointSize_; }
  bool isBold() const { return bold_; }

  // The height of one line, rounded up to the half point (the pixel of a 2x screen).
  double lineHeight() const;
  // Estimated advance of a text on one line: CJK and other wide characters take
  // a full em, narrower scripts a little over half of one.
  double widthOfText(std::string_view utf8) const;

  bool operator==(const UIFont&) const = default;

 private:
  UIFont(double pointSize, bool bold) : pointSize_(pointSize), bold_(bold) {}

  double pointSize_;
  bool bold_;
};
