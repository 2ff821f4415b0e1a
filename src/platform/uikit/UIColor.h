/*
 * A plain value type: the constructor and named factories fill four doubles, the accessors read
 * them back, and equality compares them.
 */
#pragma once

// A colour as the painter needs it: red, green, blue and alpha, each a fraction
// of 1, kept exactly as given.
class UIColor {
 public:
  // Red, green and blue start at 0 and alpha at 1, so a default colour is opaque black.
  constexpr UIColor() = default;
  constexpr UIColor(double red, double green, double blue, double alpha)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

  static UIColor colorWithRedGreenBlueAlpha(double red, double green, double blue, double alpha) {
    return UIColor(red, green, blue, alpha);
  }
  // Fills all three channels with one value: colorWithWhiteAlpha(0.5, 1) gives (0.5, 0.5, 0.5, 1).
  static UIColor colorWithWhiteAlpha(double white, double alpha) {
    return UIColor(white, white, white, alpha);
  }
  static UIColor whiteColor() { return UIColor(1, 1, 1, 1); }
  static UIColor blackColor() { return UIColor(0, 0, 0, 1); }
  static UIColor clearColor() { return UIColor(0, 0, 0, 0); }
  static UIColor redColor() { return UIColor(1, 0, 0, 1); }
  static UIColor greenColor() { return UIColor(0, 1, 0, 1); }
  static UIColor blueColor() { return UIColor(0, 0, 1, 1); }
  static UIColor orangeColor() { return UIColor(1, 0.5, 0, 1); }
  static UIColor grayColor() { return UIColor(0.5, 0.5, 0.5, 1); }
  static UIColor lightGrayColor() { return colorWithWhiteAlpha(2.0 / 3.0, 1); }
  static UIColor darkGrayColor() { return colorWithWhiteAlpha(1.0 / 3.0, 1); }

  double red() const { return red_; }
  double green() const { return green_; }
  double blue() const { return blue_; }
  double alpha() const { return alpha_; }

  // Compares the doubles exactly, so a channel computed as 2.0 / 3.0 does not equal one given as
  // 0.667.
  bool operator==(const UIColor&) const = default;

 private:
  double red_ = 0;
  double green_ = 0;
  double blue_ = 0;
  double alpha_ = 1;
};
