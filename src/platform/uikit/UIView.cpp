/*
 * Implements the view tree, its coordinates, touch lookup, keyboard focus, painting records and
 * layout passes. Adding and removing keep a child in one parent's subviews_ with a weak link back,
 * and removal takes focus away from a focused view in the removed subtree first. Conversions walk
 * the parents, each level adding its frame origin minus its bounds origin. Hit testing walks
 * children from last to first so the topmost wins, while recording walks them first to last,
 * pairing each opacity and clip push with its pop around the subtree. Layout passes take a number
 * from one counter shared by every tree.
 */
#include "platform/uikit/UIView.h"

#include <algorithm>

#include "platform/uikit/ConstraintMaker.h"
#include "platform/uikit/ConstraintSolver.h"
#include "platform/uikit/DisplayList.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewTreeDump.h"

namespace {

// The first pass is 1, so no pass number equals the 0 that placedInPass_ starts at.
unsigned nextLayoutPass() {
  static unsigned pass = 0;
  return ++pass;
}

}  // namespace

UIView::UIView(CGRect frame) : frame_(frame) {}

UIView::~UIView() = default;

void UIView::setFrame(CGRect frame) {
  frame_ = frame;
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
  insertSubviewAtIndex(view, static_cast<long>(subviews_.size()));
}

void UIView::insertSubviewAtIndex(const std::shared_ptr<UIView>& view, long index) {
  if (!view || view.get() == this) {
    return;
  }
  // Keeps the view alive: when the old parent's subviews_ holds its only owner, detachChild would
  // destroy it before the insert.
  const std::shared_ptr<UIView> keep = view;
  // A move within the same parent only reorders, without calling didMoveToSuperview.
  const bool sameParent = view->superview().get() == this;
  if (auto parent = view->superview()) {
    parent->detachChild(view.get());
  }
  // Clamped after detaching, because detaching from this view shrinks subviews_: with three
  // children left, index 10 inserts at 3 and -1 at 0.
  index = std::clamp(index, 0L, static_cast<long>(subviews_.size()));
  subviews_.insert(subviews_.begin() + index, view);
  view->superview_ = weak_from_this();
  if (!sameParent) {
    view->didMoveToSuperview();
  }
}

// Drops every entry for the child; resetting or overwriting the child's superview_ is left to the
// caller.
void UIView::detachChild(const UIView* child) {
  std::erase_if(subviews_, [child](const auto& v) { return v.get() == child; });
}

void UIView::removeFromSuperview() {
  auto parent = superview();
  if (!parent) {
    return;
  }
  // Keeps this view alive once the parent's list no longer holds it.
  const auto keep = shared_from_this();
  const auto home = window();
  // Focus is resigned while the view is still in the window; after detaching, window() no longer
  // finds the window, isFirstResponder answers false and the window would keep the focus.
  if (auto focus = home ? home->firstResponder() : nullptr;
      focus && focus->isDescendantOfView(*this)) {
    focus->resignFirstResponder();
  }
  parent->detachChild(this);
  superview_.reset();
  didMoveToSuperview();
}

// Starts at this view, so a view counts as a descendant of itself.
bool UIView::isDescendantOfView(const UIView& ancestor) const {
  for (const UIView* v = this; v != nullptr;) {
    if (v == &ancestor) {
      return true;
    }
    auto parent = v->superview_.lock();
    v = parent.get();
  }
  return false;
}

// Climbs to the root; the cast yields null when the root is no UIWindow.
std::shared_ptr<UIWindow> UIView::window() const {
  std::shared_ptr<const UIView> v = shared_from_this();
  while (auto parent = v->superview()) {
    v = parent;
  }
  return std::dynamic_pointer_cast<UIWindow>(std::const_pointer_cast<UIView>(v));
}

// A point (5,5) in a view with frame origin (10,20) and bounds origin (0,100) becomes (15,-75) in
// the parent, then goes on upwards.
CGPoint UIView::convertPointToWindow(CGPoint point) const {
  point.x += frame_.origin.x - boundsOrigin_.x;
  point.y += frame_.origin.y - boundsOrigin_.y;
  if (auto parent = superview()) {
    return parent->convertPointToWindow(point);
  }
  return point;
}

// Converts into the parent first, then undoes this view's own step, the inverse of
// convertPointToWindow.
CGPoint UIView::convertPointFromWindow(CGPoint point) const {
  if (auto parent = superview()) {
    point = parent->convertPointFromWindow(point);
  }
  return CGPoint{point.x - frame_.origin.x + boundsOrigin_.x,
                 point.y - frame_.origin.y + boundsOrigin_.y};
}

// Only the origin is converted; the size is kept.
CGRect UIView::convertRectToView(CGRect rect, const UIView* view) const {
  CGPoint origin = convertPointToWindow(rect.origin);
  if (view != nullptr) {
    origin = view->convertPointFromWindow(origin);
  }
  return CGRect{origin, rect.size};
}

CGRect UIView::frameInWindow() const {
  return convertRectToView(bounds(), nullptr);
}

// `point` is in this view's bounds coordinates; an alpha below 0.01 counts as invisible to
// touches.
std::shared_ptr<UIView> UIView::hitTest(CGPoint point) {
  if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 ||
      !CGRectContainsPoint(bounds(), point)) {
    return nullptr;
  }
  // Copy: a hit test never changes the tree, but a subclass might.
  const auto children = subviews_;
  // Last child first, since later children paint on top; inChild takes the same step as
  // convertPointFromWindow for one level.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const UIView& child = **it;
    const CGPoint inChild{point.x - child.frame_.origin.x + child.boundsOrigin_.x,
                          point.y - child.frame_.origin.y + child.boundsOrigin_.y};
    if (auto hit = (*it)->hitTest(inChild)) {
      return hit;
    }
  }
  // No child took the point, so this view answers.
  return shared_from_this();
}

bool UIView::handleTap(CGPoint) {
  return false;
}

bool UIView::becomeFirstResponder() {
  const auto home = window();
  if (!home || !canBecomeFirstResponder()) {
    return false;
  }
  auto current = home->firstResponder();
  if (current.get() == this) {
    return true;
  }
  // The current responder must give up focus first; if it refuses, focus stays and this call
  // fails.
  if (current && !current->resignFirstResponder()) {
    return false;
  }
  home->firstResponder_ = weak_from_this();
  return true;
}

// Always answers true; a view that is not first responder leaves the focus alone.
bool UIView::resignFirstResponder() {
  if (isFirstResponder()) {
    window()->firstResponder_.reset();
  }
  return true;
}

bool UIView::isFirstResponder() const {
  const auto home = window();
  return home && home->firstResponder().get() == this;
}

void UIView::draw(platform::DisplayList& list, const CGRect& rect) const {
  if (backgroundColor_ && backgroundColor_->alpha() > 0) {
    list.fillRect(rect, *backgroundColor_, cornerRadius_);
  }
}

// Starts at the parent's content origin in window coordinates, so the subtree lands where a full
// window record puts it; the huge rectangle means no ancestor clips.
void UIView::recordSubtree(platform::DisplayList& list) const {
  const auto parent = superview();
  const CGPoint origin = parent ? parent->convertPointToWindow(CGPoint{}) : CGPoint{};
  const double far = 1e9;
  recordTree(list, origin, CGRectMake(-far, -far, 2 * far, 2 * far));
}

// `parentOrigin` is where the parent's content origin lies in the window;
// `clip` is what the ancestors that clip leave in sight. A view out of sight
// records nothing of its own, but its children may still lie in sight.
void UIView::recordTree(platform::DisplayList& list, CGPoint parentOrigin,
                        const CGRect& clip) const {
  // A hidden or fully transparent view skips its whole subtree, unlike one that merely lies
  // outside the clip.
  if (hidden_ || alpha_ <= 0) {
    return;
  }
  const CGRect rect{{parentOrigin.x + frame_.origin.x, parentOrigin.y + frame_.origin.y},
                    frame_.size};
  // The opacity wraps both the view and its children and is popped only after them.
  const bool faded = alpha_ < 1;
  if (faded) {
    list.pushOpacity(alpha_);
  }
  if (CGRectIntersectsRect(rect, clip)) {
    draw(list, rect);
  }
  // Without clipping, children keep the ancestors' clip and may paint outside this view.
  const CGRect inner = clipsToBounds_ ? CGRectIntersection(rect, clip) : clip;
  if (!subviews_.empty() && !CGRectIsEmpty(inner)) {
    if (clipsToBounds_) {
      list.pushClip(rect);
    }
    // With the view at window y 0 and bounds origin y 100, a child with frame y 120 lands at
    // window y 20.
    const CGPoint origin{rect.origin.x - boundsOrigin_.x, rect.origin.y - boundsOrigin_.y};
    for (const auto& child : subviews_) {
      child->recordTree(list, origin, inner);
    }
    if (clipsToBounds_) {
      list.popClip();
    }
  }
  if (faded) {
    list.popOpacity();
  }
}

// A null block leaves no constraints at all.
std::vector<platform::LayoutConstraint> UIView::remakeConstraints(
    const std::function<void(platform::ConstraintMaker&)>& block) {
  platform::ConstraintMaker maker;
  if (block) {
    block(maker);
  }
  constraints_ = maker.constraints();
  return constraints_;
}

platform::LayoutAnchor UIView::anchor(platform::LayoutAttribute attribute) {
  return platform::LayoutAnchor{weak_from_this(), attribute};
}

std::optional<CGSize> UIView::intrinsicContentSize(std::optional<double>) const {
  return std::nullopt;
}

void UIView::layoutIfNeeded() {
  // Keeps this view alive if layout code removes it from its parent.
  const auto keep = shared_from_this();
  layoutSubtree(nextLayoutPass());
}

void UIView::layoutSubtree(unsigned pass) {
  // Iterates over copies, so children added or removed while placing or in layoutSubviews do not
  // upset the loop.
  for (const auto& child : std::vector<std::shared_ptr<UIView>>(subviews_)) {
    platform::ConstraintSolver::place(*child, pass);
  }
  layoutSubviews();
  for (const auto& child : std::vector<std::shared_ptr<UIView>>(subviews_)) {
    child->layoutSubtree(pass);
  }
}

// Writes only values that differ from a new view's.
void UIView::describe(std::string& out) const {
  if (backgroundColor_) {
    out += " bg=" + platform::formatColor(*backgroundColor_);
  }
  if (hidden_) {
    out += " hidden";
  }
  if (alpha_ != 1) {
    out += " alpha=" + platform::formatNumber(alpha_);
  }
  if (boundsOrigin_ != CGPoint{}) {
    out += " offset=(" + platform::formatNumber(boundsOrigin_.x) + "," +
           platform::formatNumber(boundsOrigin_.y) + ")";
  }
}
