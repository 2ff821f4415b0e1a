/*
 * Builds a plain-text dump of a view tree, one line per view, plus formatters for the values views
 * put on their lines. dumpInto walks the tree depth first and lets each view's describe() append
 * its own fields, which format with the public helpers here. formatNumber fixes how every number
 * prints, so equal values always dump alike.
 */
#include "platform/uikit/ViewTreeDump.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/uikit/UIView.h"

namespace platform {
namespace {

// "name(a,b,...)", appended piece by piece: GCC 12 at -O3 warns falsely on
// chains of string concatenation.
std::string formatList(const char* name, std::initializer_list<double> values) {
  std::string out = name;
  out += '(';
  for (const double value : values) {
    // Before each value but the first: only the first finds the text ending in '('. An empty name
    // still gives "(".
    if (out.back() != '(') {
      out += ',';
    }
    out += formatNumber(value);
  }
  out += ')';
  return out;
}

void dumpInto(const UIView& view, int depth, std::string& out) {
  // Two spaces for each level, so a grandchild line starts with four.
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
  // Six decimals tell a colour given to three decimals from the nearest
  // multiple of 1/255 (0.922 from 235/255), which three would round together.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  std::string text = buffer;
  // "%.6f" always prints a point, so the loop stops at it and never cuts integer digits: 100 gives
  // "100.000000", then "100." and finally "100".
  while (text.back() == '0') {
    text.pop_back();
  }
  if (text.back() == '.') {
    text.pop_back();
  }
  // A tiny negative such as -1e-7 prints as "-0.000000" and strips to "-0", which is shown as "0".
  return text == "-0" ? "0" : text;
}

std::string formatRect(const CGRect& r) {
  return formatList("", {r.origin.x, r.origin.y, r.size.width, r.size.height});
}

std::string formatColor(const UIColor& c) {
  return formatList("rgba", {c.red(), c.green(), c.blue(), c.alpha()});
}

std::string formatFont(const UIFont& font) {
  std::string out = font.isBold() ? "bold-" : "";
  out += formatNumber(font.pointSize());
  return out;
}

std::string formatText(const std::optional<std::string>& text) {
  if (!text) {
    return "none";
  }
  std::string out = "\"";
  // Quotes, backslashes and newlines are escaped so a value stays on its line and its end stays
  // plain to see; none itself is the unquoted word none.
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
