#pragma once

#include <QImage>

#include "platform/render/FontCache.h"
#include "platform/uikit/DisplayList.h"

class UIWindow;

namespace platform::render {

// Paints a display list as the window does, on white, into an image of
// `size` points at `scale` pixels per point (the image's device pixel
// ratio). Works offscreen; needs a DesktopSession for the fonts.
QImage renderToImage(const DisplayList& list, CGSize size, FontCache& fonts, double scale = 2);

// Lays out `window`, records it and paints it at its own size.
QImage renderWindowToImage(UIWindow& window, FontCache& fonts, double scale = 2);

}  // namespace platform::render
