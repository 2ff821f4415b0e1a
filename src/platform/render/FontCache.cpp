#include "platform/render/FontCache.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

const QStringList& FontCache::families() {
  static const QStringList list{"Noto Sans CJK SC",    "Source Han Sans SC", "WenQuanYi Zen Hei",
                                "WenQuanYi Micro Hei", "Noto Sans",          "DejaVu Sans"};
  return list;
}

const QFont& FontCache::font(const UIFont& font) {
  return entry(font).font;
}

const QFontMetricsF& FontCache::metrics(const UIFont& font) {
  return entry(font).metrics;
}

const FontCache::Entry& FontCache::entry(const UIFont& uiFont) {
  const auto key = std::make_pair(uiFont.pointSize(), uiFont.isBold());
  auto& slot = entries_[key];
  if (!slot) {
    QFont font;
    font.setFamilies(families());
    font.setStyleHint(QFont::SansSerif);
    // Pixel sizes, not point sizes: a point size would be scaled by each
    // paint device's DPI, and measurement and painting must agree.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(uiFont.pointSize()))));
    font.setBold(uiFont.isBold());
    font.setHintingPreference(QFont::PreferNoHinting);
    slot = std::make_unique<Entry>(Entry{font, QFontMetricsF(font)});
  }
  return *slot;
}

}  // namespace platform::render
