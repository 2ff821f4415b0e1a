#pragma once

class UIView;

namespace platform {

// Places a view by its constraints, in its parent's coordinates. Only
// equalities of single attributes, each axis settled on its own: a size from a
// size constraint, from two edges, or from the content; a position from an
// edge or a centre. What the constraints leave open keeps the frame's value.
class ConstraintSolver {
 public:
  // Views the constraints refer to are placed first, once per pass; a cycle
  // leaves the view where it was.
  static void place(UIView& view, unsigned pass);
};

}  // namespace platform
