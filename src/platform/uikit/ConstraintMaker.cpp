/*
 * Records one view's constraints through chained calls: each attribute call appends an unfinished
 * entry, and equalTo finishes it. constraints() answers only the finished ones, so a call like
 * make.top() without equalTo adds nothing.
 */
#include "platform/uikit/ConstraintMaker.h"

namespace platform {

ConstraintMaker::Item ConstraintMaker::add(LayoutAttribute attribute) {
  entries_.push_back(Entry{LayoutConstraint{attribute, std::nullopt, 0}, false});
  // Items refer to their entry by index, since further appends may reallocate entries_ and move
  // it.
  return Item(*this, entries_.size() - 1);
}

std::vector<LayoutConstraint> ConstraintMaker::constraints() const {
  std::vector<LayoutConstraint> out;
  for (const Entry& entry : entries_) {
    if (entry.complete) {
      out.push_back(entry.constraint);
    }
  }
  return out;
}

LayoutConstraint& ConstraintMaker::Item::constraint() {
  return maker_.entries_[index_].constraint;
}

ConstraintMaker::Item& ConstraintMaker::Item::equalTo(const std::shared_ptr<UIView>& view) {
  return equalTo(LayoutAnchor{view, constraint().attribute});
}

ConstraintMaker::Item& ConstraintMaker::Item::equalTo(const LayoutAnchor& anchor) {
  constraint().related = anchor;
  maker_.entries_[index_].complete = true;
  return *this;
}

ConstraintMaker::Item& ConstraintMaker::Item::equalTo(double constant) {
  constraint().related.reset();
  // Adds rather than assigns, so an offset given earlier is kept; e.g. offset(4).equalTo(10)
  // yields 14.
  constraint().constant += constant;
  maker_.entries_[index_].complete = true;
  return *this;
}

ConstraintMaker::Item& ConstraintMaker::Item::offset(double offset) {
  // Offsets add up and never finish an entry by themselves; after equalTo(view) one shifts that
  // anchor's value.
  constraint().constant += offset;
  return *this;
}

}  // namespace platform
