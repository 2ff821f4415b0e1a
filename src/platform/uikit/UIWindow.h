#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/DisplayList.h"
#include "platform/uikit/UIEvent.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

// The root of what is on screen: the root screen's view fills the window and
// presented screens lie above it, last on top. The front end paints the window
// after layoutIfNeeded() and sends a person's input here, in window
// coordinates; tests may do the same. The window owns the keyboard focus and
// keeps a presented screen modal: while one is up, touches and keys reach
// nothing beneath it.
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

  // The one entry point of a front end's input. Answers whether the event was
  // used: a touch went down on a view that takes touches, a tap acted, a table
  // scrolled, a key or text reached the focused view.
  bool sendEvent(const UIEvent& event);
  // Everything on screen, in painting order and window coordinates, after a
  // layout pass.
  platform::DisplayList recordDisplayList();

  // The view that takes the keys; none, or a view of this window.
  std::shared_ptr<UIView> firstResponder() const;
  // The presented view that takes every touch and key while it is up: the
  // topmost visible child above the root screen's view. None when nothing is
  // presented, or when the window has no root screen.
  std::shared_ptr<UIView> modalView() const;
  // Gives the focus to the text field after the focused one, in painting
  // order and wrapping round, within the modal view when one is up.
  bool focusNextTextField();

  // Animation is off unless a front end turns it on: headless, every change
  // shows at once. While it is on, a view controller may hand the window a
  // step of an animation; the front end ticks the clock once a frame with
  // the seconds that passed, and paints while animations run.
  using AnimationStep = std::function<bool(double seconds)>;  // false: finished
  bool animationsEnabled() const { return animationsEnabled_; }
  void setAnimationsEnabled(bool enabled) { animationsEnabled_ = enabled; }
  void addAnimation(AnimationStep step);
  // Answers whether animations still run afterwards.
  bool advanceAnimations(double seconds);
  bool hasRunningAnimations() const { return !animations_.empty(); }

  // A person's gestures, made of events as a front end sends them.
  // A tap: the finger goes down and comes up at the point.
  bool tapAtPoint(CGPoint point);
  // A drag over a table scrolls it so that its content offset grows by `dy`.
  bool scrollAtPoint(CGPoint point, double dy);
  // Text for the focused view: insertText as one change (an input method's
  // commit), typeText one change per character.
  void insertText(const std::string& text);
  void typeText(const std::string& text);
  void deleteBackward();
  // A tap on the focused text field's clear button, when it shows one.
  void clearText();
  void pressReturnKey();

  void layoutSubviews() override;

 private:
  friend class UIView;

  std::shared_ptr<UIView> touchTargetAt(CGPoint point);
  std::shared_ptr<UIView> keyTarget() const;
  bool touchDown(CGPoint point);
  bool touchUp(CGPoint point);
  bool cancelTouch();
  bool scroll(CGPoint point, CGPoint delta);
  bool key(UIEvent::Key key);

  std::shared_ptr<UIViewController> root_;
  std::weak_ptr<UIView> firstResponder_;
  std::weak_ptr<UIView> touched_;
  bool animationsEnabled_ = false;
  std::vector<AnimationStep> animations_;
};
