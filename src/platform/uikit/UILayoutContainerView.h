#pragma once

#include <functional>

#include "platform/uikit/UIView.h"

// The root view of a container screen (navigation controller, alert): its
// owner places the children in every layout pass.
class UILayoutContainerView : public UIView {
 public:
  using LayoutHandler = std::function<void(UIView&)>;

  explicit UILayoutContainerView(CGRect frame) : UIView(frame) {}
  const char* className() const override { return "UILayoutContainerView"; }

  void setLayoutHandler(LayoutHandler handler) { handler_ = std::move(handler); }
  void layoutSubviews() override {
    if (handler_) {
      handler_(*this);
    }
  }

 private:
  LayoutHandler handler_;
};
