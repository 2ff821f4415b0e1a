/*
 * Draws the background, then the image across the whole rect unless it is absent, empty or the
 * rect empty; describe appends its name.
 */
#include "platform/uikit/UIImageView.h"

#include "platform/uikit/DisplayList.h"
#include "platform/uikit/ViewTreeDump.h"

void UIImageView::draw(platform::DisplayList& list, const CGRect& rect) const {
  UIView::draw(list, rect);
  if (image_ && !image_->empty() && !CGRectIsEmpty(rect)) {
    list.drawImage(rect, *image_);
  }
}

void UIImageView::describe(std::string& out) const {
  UIView::describe(out);
  out += " image=" + platform::formatText(image_);
}
