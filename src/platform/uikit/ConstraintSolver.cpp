/*
 * Places a view from its constraints, in its parent's coordinates. Each constraint becomes a value
 * for one slot (leading, trailing, centre or size) of the horizontal or vertical axis; settle then
 * derives origin and size per axis, falling back to the view's intrinsic size and then to its
 * current frame. Views that a constraint refers to are placed first in the same pass, and the pass
 * number and placing_ flag make each view settle once per pass and break cycles.
 */
#include "platform/uikit/ConstraintSolver.h"

#include <optional>

#include "platform/uikit/UIView.h"

namespace platform {
namespace {

// Values are in the parent's coordinates; an absent slot was not constrained.
struct Axis {
  std::optional<double> leading;  // left or top
  std::optional<double> trailing;
  std::optional<double> center;
  std::optional<double> size;
};

bool isHorizontal(LayoutAttribute a) {
  return a == LayoutAttribute::Left || a == LayoutAttribute::Right || a == LayoutAttribute::Width ||
         a == LayoutAttribute::CenterX;
}

double attributeOf(const CGRect& r, LayoutAttribute a) {
  switch (a) {
    case LayoutAttribute::Left:
      return CGRectGetMinX(r);
    case LayoutAttribute::Right:
      return CGRectGetMaxX(r);
    case LayoutAttribute::Top:
      return CGRectGetMinY(r);
    case LayoutAttribute::Bottom:
      return CGRectGetMaxY(r);
    case LayoutAttribute::Width:
      return r.size.width;
    case LayoutAttribute::Height:
      return r.size.height;
    case LayoutAttribute::CenterX:
      return CGRectGetMidX(r);
    case LayoutAttribute::CenterY:
      return CGRectGetMidY(r);
  }
  return 0;
}

// A bare number for an edge or centre counts from the same place of the parent.
double bareValue(LayoutAttribute a, double constant, const UIView& parent) {
  // Widths and heights take the number itself; e.g. height().equalTo(33) gives 33.
  if (a == LayoutAttribute::Width || a == LayoutAttribute::Height) {
    return constant;
  }
  // Edges and centres count from the parent's bounds; e.g. bottom().equalTo(-49) on bounds of
  // height 568 at origin 0 gives 519.
  const CGRect content{parent.bounds().origin, parent.bounds().size};
  return attributeOf(content, a) + constant;
}

// A later constraint on the same slot replaces an earlier one.
void store(Axis& axis, LayoutAttribute a, double value) {
  switch (a) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Top:
      axis.leading = value;
      break;
    case LayoutAttribute::Right:
    case LayoutAttribute::Bottom:
      axis.trailing = value;
      break;
    case LayoutAttribute::CenterX:
    case LayoutAttribute::CenterY:
      axis.center = value;
      break;
    case LayoutAttribute::Width:
    case LayoutAttribute::Height:
      axis.size = value;
      break;
  }
}

// Settles one axis: returns (origin, size).
std::pair<double, double> settle(const Axis& axis, double origin, double size,
                                 std::optional<double> intrinsic) {
  // Size comes, in this order, from an explicit size, two edges, an edge and the centre, the
  // intrinsic size, or else the current size; e.g. leading 10 and centre 60 give 100.
  if (axis.size) {
    size = *axis.size;
  } else if (axis.leading && axis.trailing) {
    size = *axis.trailing - *axis.leading;
  } else if (axis.leading && axis.center) {
    size = 2 * (*axis.center - *axis.leading);
  } else if (axis.trailing && axis.center) {
    size = 2 * (*axis.trailing - *axis.center);
  } else if (intrinsic) {
    size = *intrinsic;
  }
  // Origin prefers the leading edge, then the trailing edge less the size, then the centre less
  // half the size, else the current origin.
  if (axis.leading) {
    origin = *axis.leading;
  } else if (axis.trailing) {
    origin = *axis.trailing - size;
  } else if (axis.center) {
    origin = *axis.center - size / 2;
  }
  return {origin, size};
}

// True exactly when settle would reach its intrinsic branch, so content size is measured only
// where it is used.
bool needsContentSize(const Axis& axis) {
  return !axis.size && !(axis.leading && axis.trailing) &&
         !(axis.center && (axis.leading || axis.trailing));
}

std::optional<double> intrinsicWidth(const UIView& view) {
  const auto size = view.intrinsicContentSize(std::nullopt);
  return size ? std::optional(size->width) : std::nullopt;
}

// Asked with the width just settled, so the content can size its height to that width.
std::optional<double> intrinsicHeight(const UIView& view, double width) {
  const auto size = view.intrinsicContentSize(width);
  return size ? std::optional(size->height) : std::nullopt;
}

}  // namespace

void ConstraintSolver::place(UIView& view, unsigned pass) {
  auto parent = view.superview();
  // Unconstrained or detached views keep their frame; the pass check and placing_ stop repeat work
  // and recursion through a cycle, where the inner view uses the current frame of the one in
  // progress.
  if (view.constraints_.empty() || !parent || view.placedInPass_ == pass || view.placing_) {
    return;
  }
  view.placing_ = true;
  Axis horizontal;
  Axis vertical;
  for (const LayoutConstraint& c : view.constraints_) {
    double value = 0;
    if (c.related) {
      auto other = c.related->view.lock();
      // A constraint to a view no longer alive is skipped and constrains nothing.
      if (!other) {
        continue;
      }
      // The parent and the view's ancestors are not placed from here.
      if (other.get() != parent.get() && !view.isDescendantOfView(*other)) {
        place(*other, pass);
      }
      // The parent is read through its bounds, any other view through its frame converted into the
      // parent's space, so every value shares one coordinate space.
      const CGRect rect = other.get() == parent.get()
                              ? parent->bounds()
                              : other->convertRectToView(other->bounds(), parent.get());
      value = attributeOf(rect, c.related->attribute) + c.constant;
    } else {
      value = bareValue(c.attribute, c.constant, *parent);
    }
    store(isHorizontal(c.attribute) ? horizontal : vertical, c.attribute, value);
  }
  const CGRect frame = view.frame();
  const auto [x, width] =
      settle(horizontal, frame.origin.x, frame.size.width,
             needsContentSize(horizontal) ? intrinsicWidth(view) : std::nullopt);
  // Height is settled after width so that an intrinsic height can depend on it.
  const auto [y, height] =
      settle(vertical, frame.origin.y, frame.size.height,
             needsContentSize(vertical) ? intrinsicHeight(view, width) : std::nullopt);
  view.setFrame(CGRectMake(x, y, width, height));
  view.placing_ = false;
  view.placedInPass_ = pass;
}

}  // namespace platform
