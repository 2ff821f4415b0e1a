#pragma once

#include <optional>
#include <string>

#include "platform/uikit/UIView.h"

// Shows an image, named as the app package names its images (or a URL or
// path the painter can load); none shows nothing.
class UIImageView : public UIView {
 public:
  explicit UIImageView(CGRect frame = CGRectZero) : UIView(frame) {
    setUserInteractionEnabled(false);
  }
  const char* className() const override { return "UIImageView"; }

  const std::optional<std::string>& image() const { return image_; }
  void setImage(std::optional<std::string> image) { image_ = std::move(image); }

  // The background, then the image scaled to fill the view.
  void draw(platform::DisplayList& list, const CGRect& rect) const override;
  void describe(std::string& out) const override;

 private:
  std::optional<std::string> image_;
};
