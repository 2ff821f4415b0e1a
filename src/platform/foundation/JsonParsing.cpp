/*
 * Guards the JSON parser against deep nesting: a quick bracket scan measures depth first, and only
 * text within the limit is parsed, without exceptions.
 */
#include "platform/foundation/JsonParsing.h"

namespace platform {

std::size_t jsonNestingDepth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        // Stops at the first bracket beyond the limit; with limit 2, "[[[" returns 3 at its third
        // bracket without scanning further.
        if (++depth > deepest) {
          deepest = depth;
          if (deepest > limit) {
            return deepest;
          }
        }
        break;
      case ']':
      case '}':
        // Unmatched closing brackets are ignored rather than driving the depth below zero.
        if (depth > 0) {
          --depth;
        }
        break;
      default:
        break;
    }
  }
  return deepest;
}

nlohmann::json parseJson(std::string_view text, std::size_t maximumDepth) {
  if (jsonNestingDepth(text, maximumDepth) > maximumDepth) {
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace platform
