#include "city/ChooseCityModel.h"

#include "platform/foundation/Utf8.h"

void ChooseCityModel::setPinyin(std::optional<std::string> pinyin) {
  pinyin_ = std::move(pinyin);
  // Refolded on every set, so the folded copy never lags the pinyin.
  foldedPinyin_ = pinyin_ ? platform::foldCase(*pinyin_) : std::nullopt;
}
