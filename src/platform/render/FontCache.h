#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <map>
#include <memory>
#include <utility>

#include "platform/uikit/UIFont.h"

namespace platform::render {

// The Qt font and its metrics for each system font the views ask for, made
// once. A CJK family is asked for by name, with fallbacks, so that Chinese
// text has glyphs whichever of the usual font packages is installed. Sizes
// are pixels of the window's logical coordinates, which are points. Needs a
// QGuiApplication; main thread only.
class FontCache {
 public:
  const QFont& font(const UIFont& font);
  const QFontMetricsF& metrics(const UIFont& font);

  // The families asked for, in order of preference.
  static const QStringList& families();

 private:
  struct Entry {
    QFont font;
    QFontMetricsF metrics;
  };
  const Entry& entry(const UIFont& font);

  std::map<std::pair<double, bool>, std::unique_ptr<Entry>> entries_;
};

}  // namespace platform::render
