#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"

class UIView;

namespace platform {

// One line per view, children indented by two spaces under their parent:
//   UILabel frame=(9,137,375,44) bg=rgba(0.996,1,1,1) text=none color=rgba(0,0,0,1) font=12
// Frames are in the parent's coordinates. Tests compare the dump of a screen
// with an expected file; the renderer's own tests can do the same.
std::string dumpViewTree(const UIView& root);

// The pieces of a line, shared by the views' describe().
std::string formatNumber(double value);
std::string formatRect(const CGRect& rect);
std::string formatColor(const UIColor& color);
std::string formatFont(const UIFont& font);
std::string formatText(const std::optional<std::string>& text);

}  // namespace platform
