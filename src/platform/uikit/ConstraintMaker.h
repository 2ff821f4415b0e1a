#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/uikit/LayoutConstraint.h"

namespace platform {

// Collects the constraints of one view, in the manner of the layout-constraint
// library the screens were written against:
//   view->remakeConstraints([&](ConstraintMaker& make) {
//     make.top().equalTo(other->bottomAnchor());
//     make.height().equalTo(33);
//     make.bottom().equalTo(parent).offset(-49);
//   });
class ConstraintMaker {
 public:
  class Item {
   public:
    // The same attribute of `view`.
    Item& equalTo(const std::shared_ptr<UIView>& view);
    Item& equalTo(const LayoutAnchor& anchor);
    // A bare number.
    Item& equalTo(double constant);
    Item& offset(double offset);

   private:
    friend class ConstraintMaker;
    Item(ConstraintMaker& maker, std::size_t index) : maker_(maker), index_(index) {}
    LayoutConstraint& constraint();

    ConstraintMaker& maker_;
    std::size_t index_;
  };

  Item top() { return add(LayoutAttribute::Top); }
  Item bottom() { return add(LayoutAttribute::Bottom); }
  Item left() { return add(LayoutAttribute::Left); }
  Item right() { return add(LayoutAttribute::Right); }
  Item width() { return add(LayoutAttribute::Width); }
  Item height() { return add(LayoutAttribute::Height); }
  Item centerX() { return add(LayoutAttribute::CenterX); }
  Item centerY() { return add(LayoutAttribute::CenterY); }

  // The constraints that were given something to equal, in the order made.
  std::vector<LayoutConstraint> constraints() const;

 private:
  struct Entry {
    LayoutConstraint constraint;
    bool complete = false;
  };
  Item add(LayoutAttribute attribute);

  std::vector<Entry> entries_;
};

}  // namespace platform
