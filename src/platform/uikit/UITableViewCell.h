#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

enum UITableViewCellStyle : long {
  UITableViewCellStyleDefault = 0,
  UITableViewCellStyleValue1 = 1,
  UITableViewCellStyleValue2 = 2,
  UITableViewCellStyleSubtitle = 3,
};

enum UITableViewCellSelectionStyle : long {
  UITableViewCellSelectionStyleNone = 0,
  UITableViewCellSelectionStyleBlue = 1,
  UITableViewCellSelectionStyleGray = 2,
  UITableViewCellSelectionStyleDefault = 3,
};

// One row of a table. The table places it; its text label fills it, inset
// 15 points on each side. A tap on the cell is a tap on its row.
class UITableViewCell : public UIView {
 public:
  UITableViewCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
  const char* className() const override { return "UITableViewCell"; }

  UITableViewCellStyle style() const { return style_; }
  const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
  const std::shared_ptr<UILabel>& textLabel();
  UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(UITableViewCellSelectionStyle style) { selectionStyle_ = style; }
  // Selected rows, and rows held by a finger, are painted in the selection
  // style's colour.
  bool isSelected() const { return selected_; }
  void setSelected(bool selected) { selected_ = selected; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
  // The line along the bottom edge, from the inset's left on; the table sets
  // its colour, none when the row has no line.
  const std::optional<UIColor>& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(std::optional<UIColor> color) { separatorColor_ = color; }
  const UIEdgeInsets& separatorInset() const { return separatorInset_; }
  void setSeparatorInset(const UIEdgeInsets& inset) { separatorInset_ = inset; }

  bool handlesTouches() const override;
  void touchBegan(CGPoint point) override;
  void touchEnded() override;
  bool handleTap(CGPoint point) override;
  void layoutSubviews() override;
  void draw(platform::DisplayList& list, const CGRect& rect) const override;
  void describe(std::string& out) const override;

 protected:
  void didMoveToSuperview() override;

 private:
  void attachLabel();

  UITableViewCellStyle style_;
  std::optional<std::string> reuseIdentifier_;
  std::shared_ptr<UILabel> textLabel_;
  UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyleDefault;
  bool selected_ = false;
  bool highlighted_ = false;
  bool labelAttached_ = false;
  std::optional<UIColor> separatorColor_;
  UIEdgeInsets separatorInset_ = UIEdgeInsetsMake(0, 15, 0, 0);
};
