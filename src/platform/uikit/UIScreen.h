#pragma once

#include <memory>

#include "platform/uikit/CGGeometry.h"

// The screen the app draws on. The window of the front end and the tests may
// change its size; 375 x 667 points is the phone size the screens were laid
// out for.
class UIScreen {
 public:
  static std::shared_ptr<UIScreen> mainScreen();

  CGRect bounds() const { return bounds_; }
  void setBounds(CGRect bounds) { bounds_ = bounds; }

 private:
  CGRect bounds_ = CGRectMake(0, 0, 375, 667);
};
