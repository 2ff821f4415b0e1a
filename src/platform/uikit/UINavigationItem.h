/*
 * Holds the title and the left and right bar button items that a screen offers its navigation bar.
 * The setters only store, and the bar reads the values at its next layout pass.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIBarButtonItem.h"

// What the navigation bar shows while its screen is on top.
class UINavigationItem {
 public:
  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
  const std::shared_ptr<UIBarButtonItem>& rightBarButtonItem() const { return right_; }
  void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item) { right_ = std::move(item); }
  const std::shared_ptr<UIBarButtonItem>& leftBarButtonItem() const { return left_; }
  void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item) { left_ = std::move(item); }

 private:
  // Having no title is distinct from having an empty one.
  std::optional<std::string> title_;
  std::shared_ptr<UIBarButtonItem> right_;
  std::shared_ptr<UIBarButtonItem> left_;
};
