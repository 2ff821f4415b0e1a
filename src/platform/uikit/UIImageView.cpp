#include "platform/uikit/UIImageView.h"

#include "platform/uikit/ViewTreeDump.h"

void UIImageView::describe(std::string& out) const {
  UIView::describe(out);
  out += " image=" + platform::formatText(image_);
}
