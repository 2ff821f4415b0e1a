#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/LayoutConstraint.h"
#include "platform/uikit/UIColor.h"

namespace platform {
class ConstraintMaker;
class ConstraintSolver;
class DisplayList;
}  // namespace platform
class UIWindow;

// A rectangle of the screen and the views inside it. A view owns its children
// and knows its parent weakly. Everything a painter needs is readable here:
// frame, background colour, hidden, alpha, clipping and the children in
// painting order; subclasses add their text and colours.
class UIView : public std::enable_shared_from_this<UIView> {
 public:
  explicit UIView(CGRect frame = CGRectZero);
  virtual ~UIView();
  UIView(const UIView&) = delete;
  UIView& operator=(const UIView&) = delete;

  // The class name the view tree dump shows.
  virtual const char* className() const { return "UIView"; }

  // Geometry. The frame is in the parent's coordinates; the bounds' origin is
  // where the view's own content starts (the scroll offset of a table).
  CGRect frame() const { return frame_; }
  virtual void setFrame(CGRect frame);
  CGRect bounds() const { return CGRect{boundsOrigin_, frame_.size}; }
  void setBoundsOrigin(CGPoint origin) { boundsOrigin_ = origin; }

  // Appearance.
  const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<UIColor> color) { backgroundColor_ = color; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  double alpha() const { return alpha_; }
  void setAlpha(double alpha) { alpha_ = alpha; }
  bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius) { cornerRadius_ = radius; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }

  // The tree. Adding a view that is already a child makes it the last child;
  // adding a view that has another parent moves it.
  const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
  std::shared_ptr<UIView> superview() const { return superview_.lock(); }
  void addSubview(const std::shared_ptr<UIView>& view);
  void insertSubviewAtIndex(const std::shared_ptr<UIView>& view, long index);
  void removeFromSuperview();
  bool isDescendantOfView(const UIView& ancestor) const;
  // The window at the root of the tree, if the view is in one.
  std::shared_ptr<UIWindow> window() const;

  // Coordinates. A view that is in no window treats its root as the window.
  CGPoint convertPointToWindow(CGPoint point) const;
  CGPoint convertPointFromWindow(CGPoint point) const;
  // `view` nullptr: window coordinates.
  CGRect convertRectToView(CGRect rect, const UIView* view) const;
  CGRect frameInWindow() const;

  // Touch. hitTest answers the deepest visible, interactive view at a point of
  // this view's bounds. The window gives a touch to the nearest view, from
  // there upwards, that handles touches: touchBegan when the finger goes
  // down (the pressed look), touchEnded when it comes up or the touch is
  // abandoned, and handleTap, between the two, when it comes up on the same
  // view. handleTap answers whether the view acted.
  virtual std::shared_ptr<UIView> hitTest(CGPoint point);
  virtual bool handlesTouches() const { return false; }
  virtual void touchBegan(CGPoint) {}
  virtual void touchEnded() {}
  virtual bool handleTap(CGPoint point);

  // Keyboard focus: at most one view of a window is its first responder. A
  // view outside any window cannot become one.
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool becomeFirstResponder();
  virtual bool resignFirstResponder();
  virtual bool isFirstResponder() const;

  // Painting. draw records the view's own look (the background colour here;
  // subclasses add their text, lines and images) at `rect`, where the view
  // lies in window coordinates. The window records every view in painting
  // order, parents before children, skipping hidden views and applying
  // alpha, clipping and scroll offsets.
  virtual void draw(platform::DisplayList& list, const CGRect& rect) const;
  // Records this view and its subtree where they lie in the window.
  void recordSubtree(platform::DisplayList& list) const;

  // Layout constraints: replaces every constraint made earlier for this view.
  // From the next layout pass on, the view is placed by them.
  std::vector<platform::LayoutConstraint> remakeConstraints(
      const std::function<void(platform::ConstraintMaker&)>& block);
  const std::vector<platform::LayoutConstraint>& constraints() const { return constraints_; }
  platform::LayoutAnchor topAnchor() { return anchor(platform::LayoutAttribute::Top); }
  platform::LayoutAnchor bottomAnchor() { return anchor(platform::LayoutAttribute::Bottom); }
  platform::LayoutAnchor leftAnchor() { return anchor(platform::LayoutAttribute::Left); }
  platform::LayoutAnchor rightAnchor() { return anchor(platform::LayoutAttribute::Right); }
  platform::LayoutAnchor widthAnchor() { return anchor(platform::LayoutAttribute::Width); }
  platform::LayoutAnchor heightAnchor() { return anchor(platform::LayoutAttribute::Height); }
  platform::LayoutAnchor centerXAnchor() { return anchor(platform::LayoutAttribute::CenterX); }
  platform::LayoutAnchor centerYAnchor() { return anchor(platform::LayoutAttribute::CenterY); }
  platform::LayoutAnchor anchor(platform::LayoutAttribute attribute);

  // The size the content asks for when constraints leave a size open; none for
  // a plain view. `width` is the width already settled, for wrapping text.
  virtual std::optional<CGSize> intrinsicContentSize(std::optional<double> width) const;

  // A layout pass over the subtree: constraints of the children first, then
  // the view's own layoutSubviews, then each child's subtree.
  void layoutIfNeeded();
  virtual void layoutSubviews() {}

  // Appends " key=value" pairs for the view tree dump.
  virtual void describe(std::string& out) const;

 protected:
  // Called when the view joins or leaves a parent.
  virtual void didMoveToSuperview() {}

 private:
  friend class platform::ConstraintSolver;
  friend class UIWindow;
  void detachChild(const UIView* child);
  void layoutSubtree(unsigned pass);
  void recordTree(platform::DisplayList& list, CGPoint parentOrigin, const CGRect& clip) const;

  CGRect frame_;
  CGPoint boundsOrigin_;
  std::optional<UIColor> backgroundColor_;
  bool hidden_ = false;
  double alpha_ = 1;
  bool clipsToBounds_ = false;
  double cornerRadius_ = 0;
  bool userInteractionEnabled_ = true;
  long tag_ = 0;
  std::vector<std::shared_ptr<UIView>> subviews_;
  std::weak_ptr<UIView> superview_;
  std::vector<platform::LayoutConstraint> constraints_;
  unsigned placedInPass_ = 0;
  bool placing_ = false;
};
