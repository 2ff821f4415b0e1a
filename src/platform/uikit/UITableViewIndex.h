#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"

// The column of section index titles along the right edge of a table. A tap
// on a title tells the table its position.
class UITableViewIndex : public UIView {
 public:
  static constexpr double kWidth = 15;
  static constexpr double kTitleHeight = 14;

  UITableViewIndex();
  const char* className() const override { return "UITableViewIndex"; }

  const std::vector<std::string>& titles() const { return titles_; }
  void setTitles(std::vector<std::string> titles) { titles_ = std::move(titles); }
  const UIColor& color() const { return color_; }
  const UIFont& font() const { return font_; }
  // Where the painter draws title i, in the index's own coordinates.
  CGRect rectForTitleAtIndex(std::size_t index) const;

  void setOnTapTitle(std::function<void(std::size_t)> handler) { onTap_ = std::move(handler); }
  bool handlesTouches() const override { return true; }
  bool handleTap(CGPoint point) override;
  void draw(platform::DisplayList& list, const CGRect& rect) const override;
  void describe(std::string& out) const override;

 private:
  double firstTitleY() const;

  std::vector<std::string> titles_;
  UIColor color_ = UIColor(0, 0.478, 1, 1);
  UIFont font_ = UIFont::boldSystemFontOfSize(11);
  std::function<void(std::size_t)> onTap_;
};
