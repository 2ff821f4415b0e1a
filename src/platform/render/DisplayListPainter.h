#pragma once

#include <QPainter>

#include "platform/render/FontCache.h"
#include "platform/render/ResourceImages.h"
#include "platform/uikit/DisplayList.h"

namespace platform::render {

// Plays a display list on a painter whose coordinates are points. It knows
// the commands, never the views that recorded them.
class DisplayListPainter {
 public:
  DisplayListPainter(QPainter& painter, FontCache& fonts, ResourceImages& images)
      : painter_(painter), fonts_(fonts), images_(images) {}

  void play(const DisplayList& list);

  void operator()(const FillRect& command);
  void operator()(const StrokeLine& command);
  void operator()(const DrawText& command);
  void operator()(const DrawImage& command);
  void operator()(const PushClip& command);
  void operator()(const PopClip& command);
  void operator()(const PushOpacity& command);
  void operator()(const PopOpacity& command);

 private:
  void push();
  void pop();

  QPainter& painter_;
  FontCache& fonts_;
  ResourceImages& images_;
  int depth_ = 0;
};

}  // namespace platform::render
