/*
 * Records paint commands into a list of variants and turns that list into text for expected-file
 * tests. Each recording method appends one command at the end, so playback order is call order,
 * and clips and opacities are recorded as separate push and pop commands. dump visits every
 * command with Dumper, which writes one line per command through the number, rect, color and
 * alignment formatters.
 */
#include "platform/uikit/DisplayList.h"

#include <cstdio>

namespace platform {
namespace {

std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// Writes the origin, then the size, as "(x,y wxh)": a rect at 10,20 sized 100 by 44 gives "(10,20
// 100x44)".
std::string rect(const CGRect& r) {
  // Starts from a string, not a literal: GCC 12 at -O3 warns falsely
  // (-Wrestrict) about a literal put before a temporary string.
  std::string out = "(";
  out += number(r.origin.x) + "," + number(r.origin.y) + " " + number(r.size.width) + "x" +
         number(r.size.height) + ")";
  return out;
}

std::string color(const UIColor& c) {
  return "rgba(" + number(c.red()) + "," + number(c.green()) + "," + number(c.blue()) + "," +
         number(c.alpha()) + ")";
}

// Every enumerator has a case; the final return covers a value outside them, which also prints as
// left.
const char* alignment(TextAlignment a) {
  switch (a) {
    case TextAlignment::Left:
      return "left";
    case TextAlignment::Center:
      return "center";
    case TextAlignment::Right:
      return "right";
  }
  return "left";
}

// Holds a reference to dump's output, so each visit appends to the same string; the newline is
// added by dump, not here.
struct Dumper {
  std::string& out;
  void operator()(const FillRect& c) const {
    out += "fill " + rect(c.rect) + " " + color(c.color);
    // The radius is written only when non-zero, so square fills keep the short form.
    if (c.cornerRadius != 0)
      out += " radius=" + number(c.cornerRadius);
  }
  void operator()(const StrokeLine& c) const {
    out += "line (" + number(c.from.x) + "," + number(c.from.y) + ")-(" + number(c.to.x) + "," +
           number(c.to.y) + ") " + color(c.color) + " width=" + number(c.width);
  }
  void operator()(const DrawText& c) const {
    // A bold font adds "b" right after the size, as in font=17b.
    out += "text " + rect(c.rect) + " \"" + c.text + "\" font=" + number(c.font.pointSize()) +
           (c.font.isBold() ? "b" : "") + " " + color(c.color) + " " + alignment(c.alignment) +
           " lines=" + std::to_string(c.numberOfLines);
  }
  void operator()(const DrawImage& c) const { out += "image " + rect(c.rect) + " " + c.name; }
  void operator()(const PushClip& c) const { out += "clip " + rect(c.rect); }
  void operator()(const PopClip&) const { out += "unclip"; }
  void operator()(const PushOpacity& c) const { out += "opacity " + number(c.alpha); }
  void operator()(const PopOpacity&) const { out += "unopacity"; }
};

}  // namespace

void DisplayList::fillRect(CGRect rect, UIColor color, double cornerRadius) {
  commands_.emplace_back(FillRect{rect, color, cornerRadius});
}

void DisplayList::strokeLine(CGPoint from, CGPoint to, UIColor color, double width) {
  commands_.emplace_back(StrokeLine{from, to, color, width});
}

void DisplayList::drawText(DrawText text) {
  commands_.emplace_back(std::move(text));
}

void DisplayList::drawImage(CGRect rect, std::string name) {
  commands_.emplace_back(DrawImage{rect, std::move(name)});
}

void DisplayList::pushClip(CGRect rect) {
  commands_.emplace_back(PushClip{rect});
}

void DisplayList::popClip() {
  commands_.emplace_back(PopClip{});
}

void DisplayList::pushOpacity(double alpha) {
  commands_.emplace_back(PushOpacity{alpha});
}

void DisplayList::popOpacity() {
  commands_.emplace_back(PopOpacity{});
}

std::string DisplayList::dump() const {
  std::string out;
  for (const auto& command : commands_) {
    std::visit(Dumper{out}, command);
    out += '\n';
  }
  return out;
}

}  // namespace platform
