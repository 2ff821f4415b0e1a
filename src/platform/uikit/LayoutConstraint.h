#pragma once

#include <memory>
#include <optional>

class UIView;

namespace platform {

enum class LayoutAttribute { Left, Right, Top, Bottom, Width, Height, CenterX, CenterY };

// One attribute of one view; the view is held weakly, as a constraint never
// keeps a view alive.
struct LayoutAnchor {
  std::weak_ptr<UIView> view;
  LayoutAttribute attribute;
};

// attribute == related + constant, multiplier 1, required. Without a related
// anchor the constant is a bare number: an edge that far from the same edge of
// the view's parent, or a size.
struct LayoutConstraint {
  LayoutAttribute attribute = LayoutAttribute::Top;
  std::optional<LayoutAnchor> related;
  double constant = 0;
};

}  // namespace platform
