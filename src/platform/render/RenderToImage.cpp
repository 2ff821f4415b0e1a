/*
 * Paints a display list offscreen into a QImage on white, using the same painter the window uses.
 * renderWindowToImage records a UIWindow first and takes the size from its bounds.
 */
#include "platform/render/RenderToImage.h"

#include <QPainter>
#include <cmath>

#include "platform/render/DisplayListPainter.h"
#include "platform/uikit/UIWindow.h"

namespace platform::render {

QImage renderToImage(const DisplayList& list, CGSize size, FontCache& fonts, double scale) {
  // Example: 375 x 667 points at scale 2 gives 750 x 1334 pixels; ceil rounds fractional sizes up
  // to whole pixels.
  QImage image(static_cast<int>(std::ceil(size.width * scale)),
               static_cast<int>(std::ceil(size.height * scale)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  ResourceImages images;
  QPainter painter(&image);
  DisplayListPainter(painter, fonts, images).play(list);
  painter.end();
  return image;
}

QImage renderWindowToImage(UIWindow& window, FontCache& fonts, double scale) {
  return renderToImage(window.recordDisplayList(), window.bounds().size, fonts, scale);
}

}  // namespace platform::render
