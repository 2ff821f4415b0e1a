#include "platform/uikit/ViewTreeDump.h"

#include <cmath>
#include <cstdio>

#include "platform/uikit/UIView.h"

namespace platform {
namespace {

void dumpInto(const UIView& view, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += view.className();
  out += " frame=" + formatRect(view.frame());
  view.describe(out);
  out += '\n';
  for (const auto& child : view.subviews()) {
    dumpInto(*child, depth + 1, out);
  }
}

}  // namespace

std::string dumpViewTree(const UIView& root) {
  std::string out;
  dumpInto(root, 0, out);
  return out;
}

std::string formatNumber(double value) {
  if (std::isnan(value)) {
    return "nan";
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text = buffer;
  while (text.back() == '0') {
    text.pop_back();
  }
  if (text.back() == '.') {
    text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string formatRect(const CGRect& r) {
  return "(" + formatNumber(r.origin.x) + "," + formatNumber(r.origin.y) + "," +
         formatNumber(r.size.width) + "," + formatNumber(r.size.height) + ")";
}

std::string formatColor(const UIColor& c) {
  return "rgba(" + formatNumber(c.red()) + "," + formatNumber(c.green()) + "," +
         formatNumber(c.blue()) + "," + formatNumber(c.alpha()) + ")";
}

std::string formatFont(const UIFont& font) {
  return (font.isBold() ? "bold-" : "") + formatNumber(font.pointSize());
}

std::string formatText(const std::optional<std::string>& text) {
  if (!text) {
    return "none";
  }
  std::string out = "\"";
  for (char c : *text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

}  // namespace platform
