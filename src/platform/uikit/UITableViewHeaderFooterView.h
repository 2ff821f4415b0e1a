#pragma once

#include <memory>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

// The band above a section of a plain table that shows the section's title.
class UITableViewHeaderFooterView : public UIView {
 public:
  UITableViewHeaderFooterView();
  const char* className() const override { return "UITableViewHeaderFooterView"; }

  const std::shared_ptr<UILabel>& textLabel();
  // A tap on a header is nobody's: it never reaches the row the header
  // floats over.
  bool handlesTouches() const override { return true; }
  bool handleTap(CGPoint) override { return true; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<UILabel> textLabel_;
};
