/*
 * Reads a rendered QImage in point coordinates by scaling with the image's device pixel ratio, and
 * compares colours channel by channel while ignoring alpha.
 */
#include "ImageProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

QColor colorAtPoint(const QImage& image, double x, double y) {
  const double scale = image.devicePixelRatio();
  // Floor maps a point to the pixel that covers it: at ratio 2, point (10.6, 3.2) reads pixel (21,
  // 6).
  return image.pixelColor(static_cast<int>(std::floor(x * scale)),
                          static_cast<int>(std::floor(y * scale)));
}

bool sameColor(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor toQColor(const UIColor& color) {
  return QColor::fromRgbF(static_cast<float>(color.red()), static_cast<float>(color.green()),
                          static_cast<float>(color.blue()), static_cast<float>(color.alpha()));
}

int inkPixels(const QImage& image, CGRect rect, const QColor& background, int threshold) {
  const double scale = image.devicePixelRatio();
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.origin.x * scale)));
  const int y0 = std::max(0, static_cast<int>(std::floor(rect.origin.y * scale)));
  // The region is widened outward to whole pixels and clipped to the image, so a rect partly off
  // the image counts only the pixels inside; a region with no pixels yields zero.
  const int x1 = std::min(image.width(), static_cast<int>(std::ceil(CGRectGetMaxX(rect) * scale)));
  const int y1 = std::min(image.height(), static_cast<int>(std::ceil(CGRectGetMaxY(rect) * scale)));
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!sameColor(image.pixelColor(x, y), background, threshold)) {
        ++count;
      }
    }
  }
  return count;
}
