#pragma once

#include <QColor>
#include <QImage>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIColor.h"

// Looking at a rendered image as a person would: colours at points (not
// pixels) and how much ink a region holds.

QColor colorAtPoint(const QImage& image, double x, double y);

// Whether two colours differ by at most `tolerance` in each 8-bit channel.
bool sameColor(const QColor& a, const QColor& b, int tolerance = 1);
QColor toQColor(const UIColor& color);

// The pixels of `rect` (points) that differ from `background` by more than
// `threshold` in some channel.
int inkPixels(const QImage& image, CGRect rect, const QColor& background, int threshold = 60);
