#pragma once

#include <memory>
#include <string>

#include "platform/uikit/DisplayList.h"
#include "platform/uikit/UIEvent.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

// The root of what is on screen: the root screen's view fills the window and
// presented screens lie above it, last on top. The front end paints the window
// after layoutIfNeeded() and sends a person's input here, in window
// coordinates; tests may do the same.
class UIWindow : public UIView {
 public:
  explicit UIWindow(CGRect frame);
  UIWindow();
  const char* className() const override { return "UIWindow"; }

  std::shared_ptr<UIViewController> rootViewController() const { return root_; }
  void setRootViewController(std::shared_ptr<UIViewController> controller);
  void makeKeyAndVisible();
  static std::shared_ptr<UIWindow> keyWindow();
  bool isKeyWindow() const { return keyWindow().get() == this; }

  // A tap: the deepest interactive view under the point acts, or the nearest
  // of its parents that does. Answers whether any view acted.
  bool tapAtPoint(CGPoint point);
  // A wheel turn or a drag over a table scrolls it by `dy` points.
  bool scrollAtPoint(CGPoint point, double dy);
  // Keys go to the first responder, if it takes text.
  void insertText(const std::string& text);
  void typeText(const std::string& text);
  void deleteBackward();
  void clearText();
  void pressReturnKey();

  // The one entry point of a front end's input. Answers whether the event was
  // used.
  bool sendEvent(const UIEvent& event);
  // Everything on screen, in painting order and window coordinates, after a
  // layout pass.
  platform::DisplayList recordDisplayList();

  void layoutSubviews() override;

 private:
  std::shared_ptr<UIViewController> root_;
};
