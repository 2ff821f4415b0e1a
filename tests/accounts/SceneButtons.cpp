#include "SceneButtons.h"

#include <gtest/gtest.h>

std::shared_ptr<UIButton> findButton(const UIView& view, const std::string& title) {
  for (const auto& child : view.subviews()) {
    if (auto button = std::dynamic_pointer_cast<UIButton>(child);
        button && button->titleForState(UIControlStateNormal) == title) {
      return button;
    }
    if (auto found = findButton(*child, title)) {
      return found;
    }
  }
  return nullptr;
}

void tapButton(UIViewController& screen, const std::string& title) {
  auto button = findButton(*screen.view(), title);
  ASSERT_TRUE(button) << title;
  button->tap();
}
