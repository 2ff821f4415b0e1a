/*
 * Both measurements ask platform::TextMeasurer::current() at each call rather than caching
 * results.
 */
#include "platform/uikit/UIFont.h"

#include "platform/uikit/TextMeasurer.h"

double UIFont::lineHeight() const {
  return platform::TextMeasurer::current().lineHeight(*this);
}

double UIFont::widthOfText(std::string_view utf8) const {
  return platform::TextMeasurer::current().widthOfText(*this, utf8);
}
