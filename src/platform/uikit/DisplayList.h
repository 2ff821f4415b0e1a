#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"

namespace platform {

// What a view asks to be painted, in window coordinates (points). Views record
// these commands in their draw(); a back end (the Qt window, or a test dump)
// only plays them, in order, and never asks what kind of view recorded them.

enum class TextAlignment { Left, Center, Right };

struct FillRect {
  CGRect rect;
  UIColor color;
  double cornerRadius = 0;
  bool operator==(const FillRect&) const = default;
};

struct StrokeLine {
  CGPoint from;
  CGPoint to;
  UIColor color;
  double width = 1;
  bool operator==(const StrokeLine&) const = default;
};

struct DrawText {
  CGRect rect;  // text is laid out inside, vertically centred
  std::string text;
  UIFont font = UIFont::systemFontOfSize(17);
  UIColor color;
  TextAlignment alignment = TextAlignment::Left;
  long numberOfLines = 1;  // 0: as many as fit
  bool operator==(const DrawText&) const = default;
};

struct DrawImage {
  CGRect rect;
  std::string name;  // a resource name; an unknown one paints nothing
  bool operator==(const DrawImage&) const = default;
};

struct PushClip {
  CGRect rect;
  bool operator==(const PushClip&) const = default;
};
struct PopClip {
  bool operator==(const PopClip&) const = default;
};

struct PushOpacity {
  double alpha = 1;
  bool operator==(const PushOpacity&) const = default;
};
struct PopOpacity {
  bool operator==(const PopOpacity&) const = default;
};

using DisplayCommand = std::variant<FillRect, StrokeLine, DrawText, DrawImage, PushClip, PopClip,
                                    PushOpacity, PopOpacity>;

class DisplayList {
 public:
  void fillRect(CGRect rect, UIColor color, double cornerRadius = 0);
  void strokeLine(CGPoint from, CGPoint to, UIColor color, double width = 1);
  void drawText(DrawText text);
  void drawImage(CGRect rect, std::string name);
  void pushClip(CGRect rect);
  void popClip();
  void pushOpacity(double alpha);
  void popOpacity();

  const std::vector<DisplayCommand>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  void clear() { commands_.clear(); }
  bool operator==(const DisplayList&) const = default;

  // One command per line, for expected-file tests.
  std::string dump() const;

 private:
  std::vector<DisplayCommand> commands_;
};

}  // namespace platform
