#pragma once

#include <functional>
#include <memory>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIView.h"

// The bar at the top of a navigation controller: the top screen's title, a
// back button when a screen lies below it (unless the top screen has a left
// bar button item, which stands in its place), and the top screen's right
// bar button item. It reads the items at every layout pass, so a title set
// after the push shows at the next pass. Its background reaches up under the
// status bar, to the top of its parent.
class UINavigationBar : public UIView {
 public:
  static constexpr double kStatusBarHeight = 20;
  static constexpr double kHeight = 44;

  UINavigationBar();
  const char* className() const override { return "UINavigationBar"; }

  // `backItem` is the item of the screen below the top, none at the root.
  void setItems(const std::shared_ptr<UINavigationItem>& topItem,
                const std::shared_ptr<UINavigationItem>& backItem);
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

  std::shared_ptr<UINavigationItem> topItem() const { return topItem_.lock(); }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UIButton>& backButton() const { return backButton_; }
  const std::shared_ptr<UIButton>& leftButton() const { return leftButton_; }
  const std::shared_ptr<UIButton>& rightButton() const { return rightButton_; }

  void layoutSubviews() override;
  void draw(platform::DisplayList& list, const CGRect& rect) const override;

 protected:
  void didMoveToSuperview() override;

 private:
  void attachChildren();

  std::weak_ptr<UINavigationItem> topItem_;
  std::weak_ptr<UINavigationItem> backItem_;
  std::function<void()> backAction_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> leftButton_;
  std::shared_ptr<UIButton> rightButton_;
};
