#pragma once

#include <memory>
#include <optional>
#include <string>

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
// 15 points on each side.
class UITableViewCell : public UIView {
 public:
  UITableViewCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
  const char* className() const override { return "UITableViewCell"; }

  UITableViewCellStyle style() const { return style_; }
  const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
  const std::shared_ptr<UILabel>& textLabel();
  UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(UITableViewCellSelectionStyle style) { selectionStyle_ = style; }
  // Selected rows are painted in the selection style's colour.
  bool isSelected() const { return selected_; }
  void setSelected(bool selected) { selected_ = selected; }

  void layoutSubviews() override;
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
  bool labelAttached_ = false;
};
